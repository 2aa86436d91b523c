/*
 * A bare screen: its name in black text, and an Update that, with formId at 11, returns 2 on
 * GK_BACK and 0 otherwise.
 */
#include "games/rolling/RollingGame_Level1.h"

#include "kit/Kit.h"

RollingGame_Level1::RollingGame_Level1() { formId = 11; }

int RollingGame_Level1::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_Level1::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_Level1");
}

void RollingGame_Level1::LoadResources() {}

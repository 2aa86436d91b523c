#include "games/rolling/RollingGame_Level2.h"

#include "kit/Kit.h"

RollingGame_Level2::RollingGame_Level2() { formId = 12; }

int RollingGame_Level2::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_Level2::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_Level2");
}

void RollingGame_Level2::LoadResources() {}

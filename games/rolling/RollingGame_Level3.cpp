#include "games/rolling/RollingGame_Level3.h"

#include "kit/Kit.h"

RollingGame_Level3::RollingGame_Level3() { formId = 13; }

int RollingGame_Level3::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_Level3::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_Level3");
}

void RollingGame_Level3::LoadResources() {}

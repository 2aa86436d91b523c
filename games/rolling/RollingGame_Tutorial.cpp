#include "games/rolling/RollingGame_Tutorial.h"

#include "kit/Kit.h"

RollingGame_Tutorial::RollingGame_Tutorial() { formId = 10; }

int RollingGame_Tutorial::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_Tutorial::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_Tutorial");
}

void RollingGame_Tutorial::LoadResources() {}

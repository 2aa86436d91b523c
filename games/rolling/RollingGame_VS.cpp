#include "games/rolling/RollingGame_VS.h"

#include "kit/Kit.h"

RollingGame_VS::RollingGame_VS() { formId = 14; }

int RollingGame_VS::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_VS::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_VS");
}

void RollingGame_VS::LoadResources() {}

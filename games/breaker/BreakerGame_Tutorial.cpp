#include "games/breaker/BreakerGame_Tutorial.h"

#include "kit/Kit.h"

BreakerGame_Tutorial::BreakerGame_Tutorial() { formId = 4; }

int BreakerGame_Tutorial::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Tutorial::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Tutorial");
}

void BreakerGame_Tutorial::LoadResources() {}

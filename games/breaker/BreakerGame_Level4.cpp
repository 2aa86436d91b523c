#include "games/breaker/BreakerGame_Level4.h"

#include "kit/Kit.h"

BreakerGame_Level4::BreakerGame_Level4() { formId = 8; }

int BreakerGame_Level4::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Level4::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Level4");
}

void BreakerGame_Level4::LoadResources() {}

/*
 * Draws a text label and turns one key press into Update's result, with formId deciding which key
 * counts.
 */
#include "games/breaker/BreakerGame_Level1.h"

#include "kit/Kit.h"

BreakerGame_Level1::BreakerGame_Level1() { formId = 5; }

// With formId at 5, Back gives 2 and Enter alone gives 0.
int BreakerGame_Level1::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Level1::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Level1");
}

void BreakerGame_Level1::LoadResources() {}

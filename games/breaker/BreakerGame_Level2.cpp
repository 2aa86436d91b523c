/*
 * Shows a fixed label and reports a key press through Update's return value; the constructor's
 * formId selects the key.
 */
#include "games/breaker/BreakerGame_Level2.h"

#include "kit/Kit.h"

BreakerGame_Level2::BreakerGame_Level2() { formId = 6; }

int BreakerGame_Level2::Update(PhysicsWorld&, KeyState keys) {
    // Enter counts only while formId is 1, so at 6 only Back yields 2.
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Level2::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Level2");
}

void BreakerGame_Level2::LoadResources() {}

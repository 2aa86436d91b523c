/*
 * Puts a line of text on screen and answers 2 or 0 from Update, depending on formId and the key
 * pressed.
 */
#include "games/breaker/BreakerGame_Level3.h"

#include "kit/Kit.h"

BreakerGame_Level3::BreakerGame_Level3() { formId = 7; }

// At formId 7 the first test decides: Back returns 2, anything else 0.
int BreakerGame_Level3::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Level3::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Level3");
}

void BreakerGame_Level3::LoadResources() {}

#include "games/weightlessness/WeightlessnessGame_Tutorial.h"

#include "kit/Kit.h"

WeightlessnessGame_Tutorial::WeightlessnessGame_Tutorial() { formId = 16; }

int WeightlessnessGame_Tutorial::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void WeightlessnessGame_Tutorial::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "WeightlessnessGame_Tutorial");
}

void WeightlessnessGame_Tutorial::LoadResources() {}

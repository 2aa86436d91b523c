#include "games/weightlessness/WeightlessnessGame_Level2.h"

#include "kit/Kit.h"

WeightlessnessGame_Level2::WeightlessnessGame_Level2() { formId = 18; }

int WeightlessnessGame_Level2::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void WeightlessnessGame_Level2::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "WeightlessnessGame_Level2");
}

void WeightlessnessGame_Level2::LoadResources() {}

#include "games/weightlessness/WeightlessnessGame_Level3.h"

#include "kit/Kit.h"

WeightlessnessGame_Level3::WeightlessnessGame_Level3() { formId = 19; }

int WeightlessnessGame_Level3::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void WeightlessnessGame_Level3::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "WeightlessnessGame_Level3");
}

void WeightlessnessGame_Level3::LoadResources() {}

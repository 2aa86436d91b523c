#include "games/weightlessness/WeightlessnessGame_Level4.h"

#include "kit/Kit.h"

WeightlessnessGame_Level4::WeightlessnessGame_Level4() { formId = 20; }

int WeightlessnessGame_Level4::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void WeightlessnessGame_Level4::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "WeightlessnessGame_Level4");
}

void WeightlessnessGame_Level4::LoadResources() {}

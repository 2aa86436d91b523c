#include "games/weightlessness/WeightlessnessGame_Menu.h"

#include "kit/Kit.h"

WeightlessnessGame_Menu::WeightlessnessGame_Menu() { formId = 15; }

int WeightlessnessGame_Menu::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void WeightlessnessGame_Menu::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "WeightlessnessGame_Menu");
}

void WeightlessnessGame_Menu::LoadResources() {}

#include "games/rolling/RollingGame_Menu.h"

#include "kit/Kit.h"

RollingGame_Menu::RollingGame_Menu() { formId = 9; }

int RollingGame_Menu::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void RollingGame_Menu::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "RollingGame_Menu");
}

void RollingGame_Menu::LoadResources() {}

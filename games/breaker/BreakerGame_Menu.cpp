#include "games/breaker/BreakerGame_Menu.h"

#include "kit/Kit.h"

BreakerGame_Menu::BreakerGame_Menu() { formId = 3; }

int BreakerGame_Menu::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void BreakerGame_Menu::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "BreakerGame_Menu");
}

void BreakerGame_Menu::LoadResources() {}

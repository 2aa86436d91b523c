#include "screens/MenuShowForm.h"

#include "kit/Kit.h"

MenuShowForm::MenuShowForm() { formId = 2; }

int MenuShowForm::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void MenuShowForm::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "MenuShowForm");
}

void MenuShowForm::LoadResources() {}

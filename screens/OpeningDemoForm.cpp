#include "screens/OpeningDemoForm.h"

#include "kit/Kit.h"

OpeningDemoForm::OpeningDemoForm() { formId = 1; }

int OpeningDemoForm::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void OpeningDemoForm::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "OpeningDemoForm");
}

void OpeningDemoForm::LoadResources() {}

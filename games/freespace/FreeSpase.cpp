/*
 * Shows a single black label and loads nothing; with formId at 21, Update returns 2 on GK_BACK and
 * otherwise 0.
 */
#include "games/freespace/FreeSpase.h"

#include "kit/Kit.h"

FreeSpase::FreeSpase() { formId = 21; }

int FreeSpase::Update(PhysicsWorld&, KeyState keys) {
    return keys.Pressed(GK_BACK) && formId != 1 ? 2 : (keys.Pressed(GK_ENTER) && formId == 1 ? 2 : 0);
}

void FreeSpase::Draw(PhysicsWorld&, KeyState, Wiper&) {
    SetTextSize(25);
    DrawTextFormatted(20, 20, MakeColor(0, 0, 0), "FreeSpase");
}

void FreeSpase::LoadResources() {}

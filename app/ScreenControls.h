#pragma once
// What a touchscreen and a pad do on each screen: the on-screen buttons (the keys
// the screen's help lines name), what each pad button presses, whether a stick
// moves the cursor, and the help line that names the pad's buttons.
#include "kit/KitLoop.h"

// ownLevels: the screen is a level-select whose family has levels of the player's
// own, whose page Tab (and the pad's X) opens.
ScreenControls ControlsFor(int formId, bool ownLevels = false);
// One line naming the pad's buttons on this screen, shown while a pad is in use.
const char* PadHelpFor(int formId, bool ownLevels = false);
// A second such line above it where one is too short for them all; nullptr for none.
const char* PadSecondLineFor(int formId);

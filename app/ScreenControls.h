#pragma once
// What a touchscreen and a pad do on each screen: the on-screen buttons (the keys
// the screen's help lines name), what each pad button presses, whether a stick
// moves the cursor, and the help line that names the pad's buttons.
#include <cstddef>

#include "kit/KitLoop.h"

// ownLevels: on a level-select, how many levels of the player's own its family has;
// with any, Tab (and the pad's X) opens their page, and there are level buttons
// enough for the page's keys too.
ScreenControls ControlsFor(int formId, std::size_t ownLevels = 0);
// One line naming the pad's buttons on this screen, shown while a pad is in use.
const char* PadHelpFor(int formId, std::size_t ownLevels = 0);
// A second such line above it where one is too short for them all; nullptr for none.
const char* PadSecondLineFor(int formId);

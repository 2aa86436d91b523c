#pragma once
// The game's screens as rows: the one place that knows every screen class, every
// screen's name and number. The loop makes its screens from here; the lookups
// (ScreenTable, ScreenNamed, ScreensOf...) are declared with the row.
#include "app/ScreenRow.h"

// Every screen, made.
Screens MakeScreens();

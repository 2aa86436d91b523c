#pragma once
// The game's screens as rows: the one place that knows every screen class, every
// screen's name and number. The loop makes its screens from here; the lookups
// (ScreenTable, ScreenNamed, ScreensOf...) are declared with the row.
#include <string>

#include "app/ScreenRow.h"

// Every screen, made.
// Every screen, made; the levels are read from the data folder's levels/ (the working
// folder's). A level file that cannot be played puts one line into *problem, or without
// it ends the program with that line on stderr.
Screens MakeScreens(std::string* problem = nullptr);

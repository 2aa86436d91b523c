#pragma once
// The game's 21 screens as rows, in id order: the one place that knows every
// screen class. The loop makes its screens from here.
#include <span>
#include <string>
#include <vector>

#include "app/ScreenRow.h"

std::span<const ScreenRow> ScreenTable();
const ScreenRow& ScreenRowOf(int formId);
// The family's screens of one kind, in table order (a family's levels are its F1, F2, ... keys).
std::vector<int> ScreensOf(Family family, ScreenKind kind);
// Every screen, made; the levels are read from the data folder's levels/ (the working
// folder's). A level file that cannot be played puts one line into *problem, or without
// it ends the program with that line on stderr.
Screens MakeScreens(std::string* problem = nullptr);

#pragma once
// The game's 21 screens as rows, in id order: the one place that knows every
// screen class. The loop makes its screens from here.
#include <span>
#include <vector>

#include "app/ScreenRow.h"

std::span<const ScreenRow> ScreenTable();
const ScreenRow& ScreenRowOf(int formId);
// The family's screens of one kind, in table order (a family's levels are its F1, F2, ... keys).
std::vector<int> ScreensOf(Family family, ScreenKind kind);
// Every screen, made.
Screens MakeScreens();

#pragma once
// A screen of the game as a row of the screen table (screens/ScreenTable.cpp): its
// stable name, its number, its family, what kind of screen it is and how to make
// it. Everything outside the table knows a screen by its name, or by its family
// and kind; the numbers are the table's own business and never reach a file.
//
// The table is built with the screens (screens/), and the app reads it through the
// functions below: the app runs the screens it is handed and never makes one.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormId.h"
#include "app/ScreenRow.h"
#include "app/WindowForm.h"

enum class Family { Titles, Demolition, Rolling, Weightlessness, Sandbox };
enum class ScreenKind { OpeningDemo, MainMenu, LevelSelect, Tutorial, Level, FreePlay };

struct ScreenRow {
    std::string name;  // "main-menu", "rolling-2": what files and tools call it
    int id;            // the screen's number while the game runs
    Family family;
    ScreenKind kind;
    std::unique_ptr<WindowForm> (*make)(int id);  // the screen for this row's id
    // The screen's number in the numbering of older recordings (1 to 21), 0 for a
    // screen added since.
    int legacyNumber = 0;
};

// One object per screen, index i holding the screen whose id is i + 1.
using Screens = std::vector<std::unique_ptr<WindowForm>>;

// Every screen, in the table's order (each family's level-select, its tutorial,
// then its levels in the order of its keys).
std::span<const ScreenRow> ScreenTable();
// The row of a screen's number; a number the table does not hold is a fault.
const ScreenRow& ScreenRowOf(int formId);
// The number of the screen of that name, 0 (FORM_STAY) for a name no screen has.
int ScreenNamed(std::string_view name);
// The row of the screen of that name, nullptr for none.
const ScreenRow* FindScreenNamed(std::string_view name);
// The family's screens of one kind, in table order (a family's levels are its
// level keys in order, see kLevelKeys).
std::vector<int> ScreensOf(Family family, ScreenKind kind);
// How many screens the table holds: their numbers run from 1 to this.
int ScreenCount();

#pragma once
// A screen of the game as a row of the screen table (screens/ScreenTable.h): its
// id, its family, what kind of screen it is and how to make it. Tools, benches and
// tests find screens by family and kind through the table instead of counting ids.
#include <array>
#include <memory>

#include "app/FormId.h"
#include "app/WindowForm.h"

enum class Family { Titles, Demolition, Rolling, Weightlessness, Sandbox };
enum class ScreenKind { OpeningDemo, MainMenu, LevelSelect, Tutorial, Level, FreePlay };

struct ScreenRow {
    FormId id;
    Family family;
    ScreenKind kind;
    std::unique_ptr<WindowForm> (*make)(FormId id);  // the screen for this row's id
};

// One object per screen, index i holding the screen whose id is i + 1.
using Screens = std::array<std::unique_ptr<WindowForm>, kFormCount>;

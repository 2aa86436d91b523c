#pragma once
// A level file from the player's own folder (levels/ beside the save file), as its
// family's level-select offers it: made into a screen at start-up, kept by name.
#include <cstddef>
#include <memory>
#include <string>

#include "app/ScreenRow.h"
#include "app/WindowForm.h"

struct OwnLevel {
    Family family;
    std::string keptAs;  // "own/<file name without .level.json>", its record's name
    std::string title;   // what the level-select calls it
    bool scored;         // keeps a best score (demolition) instead of a clear
    std::unique_ptr<WindowForm> screen;
};

// A family's own page has a key for each, F1 to F8.
inline constexpr std::size_t kMostOwnLevelsPerFamily = 8;
// A level-select's answer for the i-th of the own levels (in the list GameApp holds):
// past every screen number, so that no screen is ever taken for one.
inline constexpr int kFirstOwnLevelChoice = 1 << 16;

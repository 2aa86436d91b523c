#pragma once
// The families whose levels are files, and a level file made into its screen.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenRow.h"
#include "games/shared/LevelFile.h"

// Every family a level file may name.
std::span<const level_file::FamilyNames* const> LevelFamilies();

// The screen table's family of a level file's family.
Family FamilyOf(const level_file::FamilyNames& names);

// The shipped levels: every level file in `folder`, each family's in the order of
// its names (numbers within a name by their value: demolition-2 before demolition-10),
// as many as a family has level keys. `problem` gets one line for a file that
// cannot be read or refused, or a folder that cannot be listed.
struct ShippedLevels {
    std::vector<std::string> demolition, rolling, weightlessness;
    std::string problem;
};
ShippedLevels ListShippedLevels(const std::string& folder = level_file::kShippedFolder);

// Whether level name a comes before b: letters as they are, a run of digits by its value.
bool LevelNameBefore(std::string_view a, std::string_view b);

// The shipped level `name`, read from levels/<name>.level.json, as screen id; nullptr
// with *problem set (one line) when it cannot be read or is refused.
std::unique_ptr<WindowForm> ShippedLevelScreen(int id, const char* name, std::string* problem);

// A level from outside the game as a screen: it stands in for its family's first level
// (the same controls and way back to the level-select).
std::unique_ptr<WindowForm> OutsideLevelScreen(const level_file::Level& level);

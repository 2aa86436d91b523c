#pragma once
// The families whose levels are files, and a level file made into its screen.
#include <memory>
#include <span>
#include <string>

#include "app/ScreenRow.h"
#include "games/shared/LevelFile.h"

// Every family a level file may name.
std::span<const level_file::FamilyNames* const> LevelFamilies();

// The screen table's family of a level file's family.
Family FamilyOf(const level_file::FamilyNames& names);

// The shipped level `name`, read from levels/<name>.level.json, as screen id; nullptr
// with *problem set (one line) when it cannot be read or is refused.
std::unique_ptr<WindowForm> ShippedLevelScreen(int id, const char* name, std::string* problem);

// A level from outside the game as a screen: it stands in for its family's first level
// (the same controls and way back to the level-select).
std::unique_ptr<WindowForm> OutsideLevelScreen(const level_file::Level& level);

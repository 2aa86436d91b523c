#pragma once
// The player's own levels: the level files in a folder (levels/ beside the save file),
// read once at start-up and made into screens for their families' level-selects.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/OwnLevel.h"

// How many files of the folder are read at most; the rest are left out with one line.
inline constexpr std::size_t kMostOwnLevelFiles = 64;
// The folder's name beside the save file.
inline constexpr const char* kOwnLevelFolder = "levels";

// Every level file in `folder` (those ending in .level.json, in name order) the game
// can play, at most kMostOwnLevelsPerFamily a family. A file that cannot be read, is
// refused or is past a limit is left out with one line on `say` naming it and why; a
// missing folder is no level and no line.
std::vector<OwnLevel> ReadOwnLevels(const std::filesystem::path& folder, std::FILE* say = stderr);

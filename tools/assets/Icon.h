#pragma once
// The game's icon: a falling ball about to hit a stack of blocks, written as PNG
// files at the sizes desktops look for, under icons/hicolor/NxN/apps/; the browser
// build's page takes 32 (its favicon), 192 and 512 (what a phone installs from).
#include <string>

inline constexpr const char* kIconName = "physics-game-collection";
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

// False if any size could not be written.
bool WriteIcons(const std::string& outputDir);

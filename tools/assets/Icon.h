#pragma once
// The desktop icon: a falling ball about to hit a stack of blocks, written as PNG
// files at the sizes desktops look for, under icons/hicolor/NxN/apps/.
#include <string>

inline constexpr const char* kIconName = "physics-game-collection";
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// False if any size could not be written.
bool WriteIcons(const std::string& outputDir);

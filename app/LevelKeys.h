#pragma once
// The keys that pick a family's levels on its level-select, in level order: the
// first level is on the first key. They are the key table's level column, so a
// family has at most as many levels as the table has level keys.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "kit/KeyTable.h"

inline constexpr std::size_t kMostLevels = [] {
    std::size_t count = 0;
    while (LevelKey(static_cast<int>(count) + 1) != 0) ++count;
    return count;
}();

inline constexpr std::array<int, kMostLevels> kLevelKeys = [] {
    std::array<int, kMostLevels> keys{};
    for (std::size_t i = 0; i < kMostLevels; ++i) keys[i] = LevelKey(static_cast<int>(i) + 1);
    return keys;
}();

// The keys of a family with `levels` levels, in level order: one per level, as
// far as there are keys.
inline std::span<const int> LevelKeysFor(std::size_t levels) {
    return std::span<const int>(kLevelKeys).first(std::min(levels, kMostLevels));
}

// The level a key picks (0 for the first), -1 for a key that picks none.
constexpr int LevelOfKey(int keyCode) {
    for (const KeyRow& row : kKeyTable) {
        if (row.code == keyCode) return row.level > 0 ? row.level - 1 : -1;
    }
    return -1;
}

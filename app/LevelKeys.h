#pragma once
// The keys that pick a family's levels on its level-select, in level order: the
// first level is on the first key. A family has at most as many levels as there
// are keys here; a fifth level needs a fifth key and nothing else.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>

#include "kit/Kit.h"

inline constexpr int kLevelKeys[] = {KEY_F1, KEY_F2, KEY_F3, KEY_F4};
inline constexpr std::size_t kMostLevels = std::size(kLevelKeys);

// The keys of a family with `levels` levels, in level order: one per level, as
// far as there are keys.
inline std::span<const int> LevelKeysFor(std::size_t levels) {
    return std::span<const int>(kLevelKeys).first(std::min(levels, kMostLevels));
}

// The level a key picks (0 for the first), -1 for a key that picks none.
constexpr int LevelOfKey(int keyCode) {
    for (std::size_t i = 0; i < kMostLevels; ++i) {
        if (kLevelKeys[i] == keyCode) return static_cast<int>(i);
    }
    return -1;
}

#pragma once
// The seven game keys as sampled once per frame: held now, and pressed (first seen
// down this frame). Forms get a copy and cannot change the loop's record.
#include "kit/Kit.h"

enum GameKey : int {
    GK_LEFT = 0,
    GK_RIGHT = 1,
    GK_UP = 2,
    GK_DOWN = 3,
    GK_BACK = 4,
    GK_SPACE = 5,
    GK_ENTER = 6,
    GK_COUNT = 7,
};

struct KeyState {
    bool held[GK_COUNT] = {};
    bool pressed[GK_COUNT] = {};

    bool Held(GameKey k) const { return held[k]; }
    bool Pressed(GameKey k) const { return pressed[k]; }

    // One sample: `down` tells, per key, whether it is down now.
    void Sample(const bool (&down)[GK_COUNT]) {
        for (int k = 0; k < GK_COUNT; ++k) {
            if (down[k]) {
                pressed[k] = !held[k];
                held[k] = true;
            } else {
                pressed[k] = false;
                held[k] = false;
            }
        }
    }
};

// Kit key code of each game key, in GameKey order.
constexpr int kGameKeyCodes[GK_COUNT] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_BACK, KEY_SPACE, KEY_RETURN};

#pragma once
// Where the on-screen buttons go in a window of any size: in the black bars
// beside or below the letterboxed screen where a finger-sized button fits there,
// over the game (drawn see-through) where it does not. Pure arithmetic, so the
// layout can be checked for any window without one.
#include <vector>

struct TouchButtonBox {
    int action = 0;  // key code, or kRightClick
    int x = 0, y = 0, size = 0;  // a square, in output pixels
    bool overGame = false;       // over the screen, not in a bar
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + size && py < y + size; }
};

// The arrow keys among the actions make a cross; the rest make a grid.
std::vector<TouchButtonBox> LayOutTouchButtons(const std::vector<int>& actions, int outputWidth, int outputHeight);

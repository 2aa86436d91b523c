#pragma once
// Where the on-screen buttons go in a window of any size: in the black bars
// beside or beneath the screen where finger-sized buttons fit there, over the
// game (drawn see-through) where they do not. Sizes are set in points (CSS
// pixels in the browser, window pixels on the desktop), so a button is as large
// under the finger on a 3x phone as on a desktop. Pure arithmetic, so the layout
// can be checked for any window without one.
#include <vector>

struct TouchButtonBox {
    int action = 0;  // key code, kRightClick, kPauseButton or kArrowPad
    int x = 0, y = 0, size = 0;  // a square, in output pixels
    bool overGame = false;       // over the screen, not in a bar
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + size && py < y + size; }
};

// Every button is at least this many points across and this far from the window's edges.
constexpr int kSmallestButtonPoints = 44;
constexpr int kButtonEdgePoints = 8;
// The page's own fullscreen button keeps the window's top right corner (a square
// of this many points): nothing is laid out there.
constexpr int kPageCornerPoints = kButtonEdgePoints + kSmallestButtonPoints + kButtonEdgePoints;

// Beneath the screen, the top of the bar is left to the readable copy of the
// help lines (kit/KitText.cpp): this many points.
constexpr int kReadableCopyPoints = 120;

// The pause button is added to the actions; arrow keys among them make a cross,
// kArrowPad one larger pad, and the rest a grid. pixelsPerPoint: output pixels
// per point (the display's pixel ratio).
std::vector<TouchButtonBox> LayOutTouchButtons(const std::vector<int>& actions, int outputWidth, int outputHeight,
                                               double pixelsPerPoint = 1.0);

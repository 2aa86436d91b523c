#pragma once
// Where the 900 x 600 screen sits in a window of any size, and back again.
// Pure arithmetic, so that the letterboxing and the mouse mapping can be checked
// without a window.

// The screen's place in the window's drawable, in output pixels. Whole pixels, so
// that a window of exactly twice the size shows every screen pixel as 2 x 2.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Largest box of the screen's aspect ratio that fits the output: centred between
// black bars left and right, or at the top of a taller output over one bar beneath.
ScreenBox FitScreen(int outputWidth, int outputHeight);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A mouse position in window coordinates (points) onto the screen. The window is
// windowWidth x windowHeight points and its drawable outputWidth x outputHeight
// pixels (twice as many per axis on a 2x pixel-density display). A point on a bar
// lands on the nearest edge of the screen.
ScreenPoint WindowToScreen(int windowX, int windowY, int windowWidth, int windowHeight,
                           int outputWidth, int outputHeight);

// The window point that shows screen pixel (x, y): its inverse where the window
// is at least as large as the screen.
ScreenPoint ScreenToWindow(int screenX, int screenY, int windowWidth, int windowHeight,
                           int outputWidth, int outputHeight);

// How many target pixels per screen pixel to draw at, so that the screen is shown
// at its output size or shrunk, never stretched up (text and edges stay sharp):
// 1 up to the screen's own size, 2 up to twice it, and so on, at most 4.
int RenderScaleFor(int outputWidth, int outputHeight);

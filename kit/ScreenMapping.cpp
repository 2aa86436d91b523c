#include "kit/ScreenMapping.h"

#include <algorithm>
#include <cmath>

#include "kit/Kit.h"

ScreenBox FitScreen(int outputWidth, int outputHeight) {
    ScreenBox box;
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    // Compare in integers: which side limits the box decides where the bars go.
    if (static_cast<long>(outputWidth) * kScreenHeight <= static_cast<long>(outputHeight) * kScreenWidth) {
        box.w = outputWidth;
        box.h = static_cast<int>(std::lround(static_cast<double>(outputWidth) * kScreenHeight / kScreenWidth));
    } else {
        box.h = outputHeight;
        box.w = static_cast<int>(std::lround(static_cast<double>(outputHeight) * kScreenWidth / kScreenHeight));
    }
    // Bars beside the screen are shared left and right; a taller window keeps the
    // screen at its top and all its room beneath, where the buttons go.
    box.x = (outputWidth - box.w) / 2;
    box.y = 0;
    return box;
}

namespace {
int ToScreenAxis(int windowCoord, int windowSize, int outputSize, int boxStart, int boxSize, int screenSize) {
    if (windowSize <= 0 || boxSize <= 0) return 0;
    // The centre of the window point, in output pixels.
    const double pixel = (windowCoord + 0.5) * outputSize / windowSize;
    const int screen = static_cast<int>(std::floor((pixel - boxStart) * screenSize / boxSize));
    return std::clamp(screen, 0, screenSize - 1);
}

int ToWindowAxis(int screenCoord, int windowSize, int outputSize, int boxStart, int boxSize, int screenSize) {
    if (outputSize <= 0) return 0;
    const double pixel = boxStart + (screenCoord + 0.5) * boxSize / screenSize;
    const int window = static_cast<int>(std::floor(pixel * windowSize / outputSize));
    return std::clamp(window, 0, std::max(windowSize - 1, 0));
}
}  // namespace

ScreenPoint WindowToScreen(int windowX, int windowY, int windowWidth, int windowHeight,
                           int outputWidth, int outputHeight) {
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    return {ToScreenAxis(windowX, windowWidth, outputWidth, box.x, box.w, kScreenWidth),
            ToScreenAxis(windowY, windowHeight, outputHeight, box.y, box.h, kScreenHeight)};
}

ScreenPoint ScreenToWindow(int screenX, int screenY, int windowWidth, int windowHeight,
                           int outputWidth, int outputHeight) {
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    return {ToWindowAxis(screenX, windowWidth, outputWidth, box.x, box.w, kScreenWidth),
            ToWindowAxis(screenY, windowHeight, outputHeight, box.y, box.h, kScreenHeight)};
}

int RenderScaleFor(int outputWidth, int outputHeight) {
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    // Integer scales only: every screen pixel stays a whole block of target pixels,
    // so clip bands and captures line up exactly.
    const int scale = (box.w + kScreenWidth - 1) / kScreenWidth;
    return std::clamp(scale, 1, 4);
}

// Where the screen lands in windows of every shape, and where the cursor lands on it.
#include <gtest/gtest.h>

#include "kit/ScreenMapping.h"

namespace {

TEST(ScreenMapping, TheScreenFitsBetweenBarsOrAtTheTop) {
    struct Case {
        int outputWidth, outputHeight;
        ScreenBox box;
    };
    const Case cases[] = {
        {900, 600, {0, 0, 900, 600}},
        {1800, 1200, {0, 0, 1800, 1200}},
        {1200, 600, {150, 0, 900, 600}},    // bars left and right
        {900, 900, {0, 0, 900, 600}},       // taller: at the top, one bar beneath
        {450, 400, {0, 0, 450, 300}},       // shrunk
        {390, 844, {0, 0, 390, 260}},       // a phone held upright
        {1280, 800, {40, 0, 1200, 800}},
        {901, 600, {0, 0, 900, 600}},       // odd pixel left over: bar of 0 and 1
    };
    for (const Case& c : cases) {
        const ScreenBox box = FitScreen(c.outputWidth, c.outputHeight);
        EXPECT_EQ(box.x, c.box.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.y, c.box.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.w, c.box.w) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(box.h, c.box.h) << c.outputWidth << "x" << c.outputHeight;
    }
}

TEST(ScreenMapping, WindowPointsLandOnScreenPixels) {
    struct Case {
        int windowWidth, windowHeight, outputWidth, outputHeight;
        int windowX, windowY;
        int screenX, screenY;
    };
    const Case cases[] = {
        {900, 600, 900, 600, 0, 0, 0, 0},
        {900, 600, 900, 600, 899, 599, 899, 599},
        {900, 600, 900, 600, 450, 300, 450, 300},
        {1800, 1200, 1800, 1200, 901, 601, 450, 300},      // twice the size
        {1200, 600, 1200, 600, 150, 0, 0, 0},              // first column right of the bar
        {1200, 600, 1200, 600, 1049, 599, 899, 599},       // last column left of the bar
        {1200, 600, 1200, 600, 10, 300, 0, 300},           // on the left bar: the left edge
        {1200, 600, 1200, 600, 1190, 300, 899, 300},       // on the right bar: the right edge
        {900, 900, 900, 900, 450, 20, 450, 20},            // a taller window: the screen starts at its top
        {900, 900, 900, 900, 450, 880, 450, 599},          // on the bottom bar
        {450, 300, 450, 300, 225, 150, 451, 301},          // shrunk to half: a point spans two pixels
        {900, 600, 1800, 1200, 450, 300, 450, 300},        // 2x pixel density: points, not pixels
        {900, 600, 1800, 1200, 899, 0, 899, 0},
        {1200, 600, 2400, 1200, 150, 599, 0, 599},         // 2x density with bars
        {-5, 600, 900, 600, 10, 10, 0, 10},                // a degenerate size stays on the screen
    };
    for (const Case& c : cases) {
        const ScreenPoint point = WindowToScreen(c.windowX, c.windowY, c.windowWidth, c.windowHeight,
                                                 c.outputWidth, c.outputHeight);
        EXPECT_EQ(point.x, c.screenX) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowX << ","
                                      << c.windowY;
        EXPECT_EQ(point.y, c.screenY) << c.windowWidth << "x" << c.windowHeight << " at " << c.windowX << ","
                                      << c.windowY;
    }
}

TEST(ScreenMapping, ScreenPixelsRoundTripThroughLargerWindows) {
    const int sizes[][4] = {{900, 600, 900, 600}, {1280, 800, 1280, 800}, {1000, 1000, 2000, 2000}, {1333, 777, 1333, 777}};
    for (const auto& s : sizes) {
        for (int x = 0; x < 900; x += 7) {
            for (int y : {0, 1, 299, 598, 599}) {
                const ScreenPoint window = ScreenToWindow(x, y, s[0], s[1], s[2], s[3]);
                const ScreenPoint back = WindowToScreen(window.x, window.y, s[0], s[1], s[2], s[3]);
                ASSERT_EQ(back.x, x) << s[0] << "x" << s[1] << " y " << y;
                ASSERT_EQ(back.y, y) << s[0] << "x" << s[1] << " x " << x;
            }
        }
    }
}

TEST(ScreenMapping, DrawingScaleFollowsTheOutputSize) {
    const int cases[][3] = {
        {900, 600, 1}, {450, 300, 1}, {1000, 600, 1}, {901, 601, 2}, {1800, 1200, 2}, {2560, 1440, 3}, {7680, 4320, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderScaleFor(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

}  // namespace

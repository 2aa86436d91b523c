/*
 * Saves pictures of screens 6 to 8 after one frame and 400 frames later, then one of screen 4; it
 * asserts nothing, so the result is judged by eye.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "games/breaker/BreakerGame_Tutorial.h"
#include "tests/support/GameHarness.h"
TEST(BreakerDebug, Shots) {
    for (int form : {6, 7, 8}) {
        GameHarness h;
        h.GoTo(form);
        h.Frames(1);
        kit_test::SaveScreen("/tmp/bk/shot" + std::to_string(form) + "a.bmp");
        h.Frames(400);
        kit_test::SaveScreen("/tmp/bk/shot" + std::to_string(form) + "b.bmp");
    }
    GameHarness h;
    h.GoTo(4);
    h.Frames(1);
    for (int i = 0; i < 3; ++i) h.Tap(KEY_SPACE);
    h.Frames(200);
    PixelPoint b = h.World().GetBodyPosition(61);
    // The offset is hypot(90, 30), about 95 pixels.
    h.MoveMouse(b.x - 90, b.y - 30);
    h.Frames(3);
    kit_test::SaveScreen("/tmp/bk/shot4.bmp");
}

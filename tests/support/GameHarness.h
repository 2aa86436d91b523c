#pragma once
// The play driver for tests: the real GameApp, headless, with a failed start
// reported as a test failure, and the few moves every scenario makes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/BodyProbe.h"
#include "tools/driver/PlayDriver.h"

class GameHarness : public PlayDriver {
public:
    explicit GameHarness(std::uint32_t seed = 12345) : PlayDriver(seed) {
        EXPECT_TRUE(Started()) << "kit failed to start: " << KitError();
    }

    // Runs frames until done() holds, looking before each frame; false if it still does
    // not after maxFrames, or the loop ended first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!Frames(1)) return false;
        }
        return done();
    }
    bool ReachScreen(int formId, int maxFrames) {
        return RunUntil([&] { return Current() == formId; }, maxFrames);
    }
    // Holds a key until the screen changes (level-select keys are read as held), lets
    // go, and runs the frame that builds the new screen.
    ::testing::AssertionResult HoldUntilScreen(int key, int formId, int maxFrames = 10) {
        Press(key);
        const bool reached = ReachScreen(formId, maxFrames);
        Release(key);
        if (!reached)
            return ::testing::AssertionFailure() << "key " << key << " did not open screen " << formId
                                                 << " (on " << Current() << ")";
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    // Holds a key for the one frame in which the current screen reads it; the screen
    // acts on it in the next frame.
    void PressForOneFrame(int key) {
        Press(key);
        Frames(1);
        Release(key);
    }
    // Clicks at a point, the cursor arriving there a frame before the button goes down.
    void ClickAt(int x, int y, int button = MOUSE_LEFT) {
        MoveMouse(x, y);
        Frames(1);
        Click(x, y, button);
    }
    // The newest body with this id; a missing one fails the test and reads as id -1.
    BodySnapshot Body(int id) { return BodyOf(World(), id); }
};

// The frame loop through the real GameApp, headless.
#include <gtest/gtest.h>

#include "app/ScreenRow.h"
#include "tests/support/GameHarness.h"

namespace {

// The mask drops the top byte, so only the three colour channels count.
bool IsWhite(std::uint32_t rgb) { return (rgb & 0xFFFFFF) == 0xFFFFFF; }

// The two snapshots enclose the pass that sees Esc: a falling body would have a new y if the world
// had stepped in it.
TEST(FrameLoopTest, EscHeldEndsTheLoopBeforeTheWorldSteps) {
    GameHarness h;
    h.World().AddDynamicBox(450, 100, 40, 40, 0, 1, 0, 0, 0, 4242, 0, 0, 0);
    ASSERT_TRUE(h.Frames(1));
    BodySnapshot before;
    ASSERT_TRUE(h.World().GetBodySnapshot(4242, &before));
    h.Press(KEY_ESCAPE);
    EXPECT_FALSE(h.App().RunFrame());
    BodySnapshot after;
    ASSERT_TRUE(h.World().GetBodySnapshot(4242, &after));
    EXPECT_FLOAT_EQ(after.yPx, before.yPx) << "the world stepped in the pass that saw Esc";
    h.World().RemoveBody(4242);
}

// Three passes succeed first, so the later false can be put down to the quit request.
TEST(FrameLoopTest, ClosingTheWindowEndsTheLoop) {
    GameHarness h;
    ASSERT_TRUE(h.Frames(3));
    kit_test::RequestQuit();
    EXPECT_FALSE(h.Frames(1));
}

TEST(FrameLoopTest, EachPassStepsTheWorldBySixtiethOfASecond) {
    GameHarness h;
    h.World().ChangeGravity(0, 9);
    // Far left of the screen, clear of anything the opening demo builds.
    h.World().AddDynamicCircle(-1200, -1000, 10, 0, 1, 0, 0, 0, 777, 0, 0, 0);
    // Sixty steps make the one second. Each step adds 9 / 60 * 300 = 45 pixels per second, more
    // than the tolerance of 30, so one step too many or too few fails.
    h.Frames(60);
    BodySnapshot s;
    ASSERT_TRUE(h.World().GetBodySnapshot(777, &s));
    // One second of free fall at 9 m/s^2: 9 m/s, i.e. 2700 pixels per second.
    EXPECT_NEAR(s.vyPx, 2700.0f, 30.0f);
    h.World().RemoveBody(777);
}

// Held follows the key's state while Pressed and Released mark a change between frames, so a key
// already down at the start counts as a change once.
TEST(FrameLoopTest, SpaceHeldFromTheStartIsPressedOnTheFirstFrameOnly) {
    GameHarness h;
    h.Press(KEY_SPACE);
    h.Frames(1);
    EXPECT_TRUE(h.App().Input().Pressed(KEY_SPACE));
    EXPECT_TRUE(h.App().Input().Held(KEY_SPACE));
    h.Frames(1);
    EXPECT_FALSE(h.App().Input().Pressed(KEY_SPACE));
    EXPECT_TRUE(h.App().Input().Held(KEY_SPACE));
    h.Release(KEY_SPACE);
    h.Frames(1);
    EXPECT_FALSE(h.App().Input().Held(KEY_SPACE));
    EXPECT_TRUE(h.App().Input().Released(KEY_SPACE));
}

TEST(FrameLoopTest, StartsOnTheOpeningDemoWithTheLoadingLineThenClearsToWhite) {
    GameHarness h;
    EXPECT_EQ(h.Current(), FORM_OPENING_DEMO);
    // Before the first frame only the loading line is on the screen.
    if (kit_test::HasFont()) {
        // Samples every second pixel, 35 rows of 240. Only the letters' strokes are white, so a
        // little over 20 hits is enough, and the corner check below shows the background itself is
        // not white.
        int white = 0;
        for (int y = 200; y < 270; y += 2)
            for (int x = 200; x < 680; x += 2) white += IsWhite(kit_test::ReadScreenPixel(x, y));
        EXPECT_GT(white, 20) << "no loading text at (200, 200)";
    }
    EXPECT_FALSE(IsWhite(kit_test::ReadScreenPixel(5, 5)));
    h.Frames(1);
    EXPECT_TRUE(IsWhite(kit_test::ReadScreenPixel(5, 595)));
    EXPECT_TRUE(IsWhite(kit_test::ReadScreenPixel(895, 300)));
}

// MakeScreens places a screen by its row's number, while a class such as MenuShowForm sets formId
// in its own constructor. The compiler cannot tell when the two disagree; this loop does.
TEST(FrameLoopTest, EveryFormHasItsOwnIdInTableOrder) {
    GameHarness h;
    for (int id = 1; id <= ScreenCount(); ++id) EXPECT_EQ(h.App().Form(id).formId, id);
}

}  // namespace

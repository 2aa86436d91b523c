// The rolling level-select through the real frame loop: its scene, the key
// priorities and what leaving does to the scene and the music.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_Menu.h"
#include "tests/support/RollingFixture.h"

using namespace rolling_test;

namespace {

// Body ids follow the order of creation, so ids 0 to 3 index the table below: left wall, right
// wall, floor, then the ball.
TEST(RollingMenu, BuildsInvisibleWallsAndDropsTheTitleBallIn) {
    GameHarness h;
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(1);
    // Fatal on a mismatch, since the loop and the later checks read ids 0 to 3.
    ASSERT_EQ(h.BodiesBesidesGround(), 4);
    struct Want {
        int x, y;
        bool isStatic;
        bool hasPicture;
    };
    const Want want[] = {
        {0, 300, true, false}, {900, 300, true, false}, {450, 550, true, false},
        {450, -30, false, true}};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const BodySnapshot s = h.Body(id);
        EXPECT_NEAR(s.xPx, want[id].x, 0.5f);
        EXPECT_NEAR(s.yPx, want[id].y, 0.5f);
        EXPECT_EQ(s.isStatic, want[id].isStatic);
        EXPECT_EQ(s.image != 0, want[id].hasPicture);
    }
    EXPECT_NEAR(h.Body(3).mass, BallMass(225, 2.0f), BallMass(225, 2.0f) * 0.01f);
    // 270 degrees is about 4.712 radians; the tight tolerance holds only while the ball has not
    // begun to turn, so this has to come before the next frame.
    EXPECT_NEAR(h.Body(3).angleRad, 270 * 3.14159265f / 180, 1e-3f);

    // Pushed right and spun on its first step, then caught by the floor between the walls.
    h.Frames(1);
    EXPECT_GT(h.Body(3).vxPx, 0.0f);
    EXPECT_GT(h.Body(3).angularVelocity, 0.0f);
    for (int frame = 0; frame < 300; ++frame) {
        h.Frames(1);
        const BodySnapshot ball = h.Body(3);
        // The limits are a wall's inner face, plus or minus the ball's radius of 225, with 5
        // pixels of give for contact overlap: x stays between 245 and 655, and y below 305. There
        // is no upper limit on height, as the ball starts at y = -30.
        ASSERT_GT(ball.xPx, 25 + 225 - 5) << "frame " << frame;
        ASSERT_LT(ball.xPx, 875 - 225 + 5) << "frame " << frame;
        ASSERT_LT(ball.yPx, 525 - 225 + 5) << "frame " << frame;
    }
}

TEST(RollingMenu, HighestFunctionKeyWinsThenTThenBackSpace) {
    struct Case {
        std::vector<int> keys;
        int expected;
    };
    // The pairs pin the order F4, F3, F2, F1, T, BackSpace; each neighbouring pair in it is held
    // together at least once.
    const Case cases[] = {
        {{KEY_F1}, ScreenNamed("rolling-1")},
        {{KEY_F2}, ScreenNamed("rolling-2")},
        {{KEY_F3}, ScreenNamed("rolling-3")},
        {{KEY_F4}, ScreenNamed("rolling-versus")},
        {{KEY_T}, FORM_ROLLING_TUTORIAL},
        {{KEY_BACK}, FORM_MAIN_MENU},
        {{KEY_F1, KEY_F4}, ScreenNamed("rolling-versus")},
        {{KEY_F3, KEY_F4}, ScreenNamed("rolling-versus")},
        {{KEY_F2, KEY_F3}, ScreenNamed("rolling-3")},
        {{KEY_F1, KEY_F2}, ScreenNamed("rolling-2")},
        {{KEY_F2, KEY_F3, KEY_T}, ScreenNamed("rolling-3")},
        {{KEY_T, KEY_F1}, ScreenNamed("rolling-1")},
        {{KEY_T, KEY_BACK}, FORM_ROLLING_TUTORIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("expecting form " + std::to_string(c.expected));
        GameHarness h;
        h.GoTo(FORM_ROLLING_MENU);
        h.Frames(5);
        // All keys go down before the frame runs, so the menu meets them together and its priority
        // decides, not the order of pressing.
        for (int key : c.keys) h.Press(key);
        h.Frames(1);
        EXPECT_EQ(h.Current(), c.expected);
        // Zero also means the chosen screen has not built its own bodies yet; that takes a further
        // frame.
        EXPECT_EQ(h.BodiesBesidesGround(), 0) << "the scene goes with the choice";
        EXPECT_FALSE(h.FormAs<RollingGame_Menu>(FORM_ROLLING_MENU).built);
        for (int key : c.keys) h.Release(key);
    }
}

TEST(RollingMenu, OnlyTheWayBackToTheMainMenuStopsTheMusic) {
    for (int key : {KEY_F2, KEY_T, KEY_BACK}) {
        SCOPED_TRACE("key " + std::to_string(key));
        GameHarness h;
        h.GoTo(FORM_ROLLING_MENU);
        h.Frames(3);
        // Without music playing beforehand, the BackSpace case would pass without showing
        // anything.
        ASSERT_TRUE(audio_test::State(kMusicPath).playing);
        h.Press(key);
        h.Frames(1);
        h.Release(key);
        EXPECT_EQ(audio_test::State(kMusicPath).playing, key != KEY_BACK);
    }
}

TEST(RollingMenu, ChoiceHeldOnEntrySelectsInTheFirstFrame) {
    GameHarness h;
    h.GoTo(FORM_ROLLING_MENU);
    h.Press(KEY_F3);  // down before the level-select's first frame
    h.Frames(1);
    EXPECT_EQ(h.Current(), ScreenNamed("rolling-3"));
    h.Release(KEY_F3);
    // The first frame only switched screens; this one lets level 3 build its bodies. Had the
    // menu's four stayed, the count would be 12.
    h.Frames(1);
    EXPECT_EQ(h.BodiesBesidesGround(), 8) << "level 3 alone, nothing left of the level-select";
}

}  // namespace

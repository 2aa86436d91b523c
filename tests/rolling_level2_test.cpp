// Level 2 can be won as it is laid out: the rod keeps the rival within 500 pixels of
// the dummy, so the way out is not past the left edge but down past the left floor's
// end, once the rival has been dragged down to that floor and pushes the block off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/rolling/RollingGame_Level2.h"
#include "tests/support/RollingFixture.h"

using namespace rolling_test;

namespace {

class RollingLevelTwo : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(FORM_ROLLING_LEVEL2);
        h.Frames(1);
    }
    RollingGame_Level2& Stage() { return h.FormAs<RollingGame_Level2>(FORM_ROLLING_LEVEL2); }

    // Steers the dummy ball toward (x, y) for some frames, as a player's pushes would:
    // a few newtons at most, along the floor and ledges, never holding it in the air.
    void MoveDummy(int x, int y, int frames) {
        for (int i = 0; i < frames && !Stage().decided; ++i) {
            const BodySnapshot dummy = h.Body(Stage().dummyBallId);
            const float fx = std::clamp((x - dummy.xPx) * 0.02f - dummy.vxPx * 0.004f, -3.0f, 3.0f);
            const float fy = std::clamp((y - dummy.yPx) * 0.02f - dummy.vyPx * 0.004f, -3.0f, 3.0f);
            h.World().PushBody(Stage().dummyBallId, fx, fy, 0.0f);
            h.Frames(1);
        }
    }
    GameHarness h;
};

TEST_F(RollingLevelTwo, LeftAloneEverythingComesToRestUndecided) {
    h.Frames(600);
    EXPECT_FALSE(Stage().decided);
    EXPECT_TRUE(h.World().AreBodiesSettled()) << "nothing is still moving that could decide it later";
}

TEST_F(RollingLevelTwo, DummyToTheWallThenFarRightThenBackDragsTheRivalOff) {
    // Off its ledge to the floor and against the wall: the rival comes down the left
    // ledges; far to the right: it is dragged off the lower ledge onto the left floor;
    // back to the wall: it shoves the block off the floor's end and falls after it.
    // The far point and the pace may vary: each combination wins.
    struct Plan {
        int farX;
        int legs[4];  // frames of each leg before the last
    };
    const Plan plans[] = {
        {760, {120, 180, 240, 300}},
        {830, {120, 180, 240, 300}},
        {800, {100, 150, 200, 250}},
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE("far point " + std::to_string(plan.farX) + ", first leg " +
                     std::to_string(plan.legs[0]) + " frames");
        h.Tap(KEY_RETURN);
        MoveDummy(700, 115, plan.legs[0]);
        MoveDummy(700, 490, plan.legs[1]);
        MoveDummy(540, 490, plan.legs[2]);
        EXPECT_FALSE(Stage().decided);
        MoveDummy(plan.farX, 490, plan.legs[3]);
        EXPECT_GT(h.Body(Stage().rivalBallId).yPx, 440) << "the rival is down on the left floor";
        MoveDummy(505, 490, 400);
        EXPECT_TRUE(Stage().cleared);
        EXPECT_FALSE(Stage().playerOut);
        EXPECT_GT(h.Body(Stage().rivalBallId).yPx, 600) << "gone below the screen";
    }
}

}  // namespace

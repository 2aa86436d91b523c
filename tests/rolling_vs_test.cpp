// The versus stage's steered rival, and whole attempts played with keys only.
#include <gtest/gtest.h>


#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_VS.h"
#include "tests/support/RollingFixture.h"

using namespace rolling_test;

namespace {

TEST(RollingVersus, SteeringTurnsTowardThePlayerAndLeftWhenLevel) {
    struct Case {
        int rivalX, playerX;
        float expected;
    };
    const float far = RollingGame_VS::kFarTorque;
    const float near = RollingGame_VS::kNearTorque;
    const Case cases[] = {
        {400, 500, far},     // the starting layout: 100 apart is already far
        {401, 500, near},    {500, 500, -near},  // level: to the left
        {599, 500, -near},   {600, 500, -far},   {100, 800, far},
        {800, 100, -far},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RollingGame_VS::RivalTorque(c.rivalX, c.playerX), c.expected)
            << "rival x " << c.rivalX << ", player x " << c.playerX;
    }
}

// Without gravity the balls float where they start, so the rival's spin shows
// exactly the torque it is given each frame.
class RollingVersusSpin : public ::testing::Test {
protected:
    void SetUp() override {
        h.World().ChangeGravity(0, 0);
        h.GoTo(ScreenNamed("rolling-versus"));
        h.Frames(1);
    }
    RollingGame_VS& Stage() { return h.FormAs<RollingGame_VS>(ScreenNamed("rolling-versus")); }
    // Change of the rival's spin over one frame, in the spin one torque step gives.
    float SpinStepsOverOneFrame() {
        const float before = h.Body(Stage().rivalBallId).angularVelocity;
        h.Frames(1);
        const BodySnapshot after = h.Body(Stage().rivalBallId);
        const float inertia = 0.5f * after.mass * 0.1f * 0.1f;
        return (after.angularVelocity - before) / (1.0f / 60.0f / inertia);
    }
    GameHarness h;
};

TEST_F(RollingVersusSpin, RivalIsPushedEveryUndecidedFrameAndLeftAloneAfterwards) {
    // 100 pixels apart, the rival gets the far torque clockwise, frame after frame
    // (less the ball's own damping of its spin).
    for (int frame = 0; frame < 3; ++frame) {
        const float steps = SpinStepsOverOneFrame();
        EXPECT_GT(steps, RollingGame_VS::kFarTorque * 0.8f) << "frame " << frame;
        EXPECT_LT(steps, RollingGame_VS::kFarTorque * 1.05f) << "frame " << frame;
    }
    ShoveSideways(h, Stage().playerBallId, 550);
    h.Frames(1);
    ASSERT_TRUE(Stage().decided);
    // The deciding frame steered before its off-screen tests; that push acts in the next step.
    EXPECT_GT(SpinStepsOverOneFrame(), RollingGame_VS::kFarTorque * 0.5f);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_LT(SpinStepsOverOneFrame(), 0.0f) << "only damping once decided, frame " << frame;
    }
}

TEST_F(RollingVersusSpin, EnterRestartsTheSteeringWithTheNewBalls) {
    h.Frames(5);
    h.Press(KEY_RETURN);
    h.Frames(1);
    h.Release(KEY_RETURN);
    h.Frames(1);  // rebuilt, and the new rival already steered in this frame's update
    const BodySnapshot fresh = h.Body(Stage().rivalBallId);
    EXPECT_NEAR(fresh.angularVelocity, 0.0f, 1e-4f) << "a new ball, not yet stepped";
    EXPECT_GT(SpinStepsOverOneFrame(), RollingGame_VS::kFarTorque * 0.8f);
}

TEST(RollingVersus, RivalRollsTowardThePlayer) {
    GameHarness h;
    h.GoTo(ScreenNamed("rolling-versus"));
    h.Frames(1);
    const auto& stage = h.FormAs<RollingGame_VS>(ScreenNamed("rolling-versus"));
    const float startX = h.Body(stage.rivalBallId).xPx;
    h.Frames(40);  // it lands on the floor and rolls right, where the player is
    EXPECT_GT(h.Body(stage.rivalBallId).xPx, startX + 20);
    EXPECT_GT(h.Body(stage.rivalBallId).angularVelocity, 0.0f);
}

// Whole attempts with key input only, from the stage's own starting layout.
TEST(RollingScripted, RollingRightOffTheLevelOnePlatformLoses) {
    GameHarness h;
    const int outBefore = SoundStarts(kOutSoundPath);
    h.GoTo(ScreenNamed("rolling-1"));
    h.Frames(1);
    auto& stage = h.FormAs<RollingGame>(ScreenNamed("rolling-1"));
    int frame = 0;
    for (; frame < 600 && !stage.decided; ++frame) {
        if (frame % 10 == 1) h.Press(KEY_RIGHT);
        if (frame % 10 == 2) h.Release(KEY_RIGHT);
        h.Frames(1);
    }
    h.Release(KEY_RIGHT);
    EXPECT_TRUE(stage.playerOut) << "undecided after " << frame << " frames";
    EXPECT_FALSE(stage.cleared);
    EXPECT_GT(h.Body(stage.playerBallId).xPx, 700) << "off on the right-hand side";
    h.Frames(5);
    EXPECT_EQ(SoundStarts(kOutSoundPath) - outBefore, 1);
}

}  // namespace

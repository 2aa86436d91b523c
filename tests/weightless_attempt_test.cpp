// One attempt at a weightlessness level, through the real frame loop: the block is
// flown with held arrow keys, and the outcome, the sounds and the spin are checked.
#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/WeightlessFixture.h"

namespace {

int Starts(const char* path) { return audio_test::State(path).starts; }

class WeightlessAttempt : public WeightlessTest {
protected:
    // The result sounds played before the level under test began.
    int clearsBefore = 0, outsBefore = 0;

    // Enters level 1 from its level-select and counts the result sounds from there.
    WeightlessnessGame& StartLevel1() {
        auto& level = EnterLevel<WeightlessnessGame>(KEY_F1, ScreenNamed("weightlessness-1"));
        clearsBefore = Starts(kClearSound);
        outsBefore = Starts(kOutSound);
        return level;
    }
    // Level 1's way out: down and right into the corridor, level at y = 300, then coast.
    void FlyLevel1IntoCorridor(BlockPilot& pilot) {
        // Right stays held throughout: down and right, then up and right.
        pilot.Hold({.right = true, .down = true});
        h.Frames(22);
        pilot.HoldFor({.right = true, .up = true}, 22);
    }
};

TEST_F(WeightlessAttempt, ThrustFollowsTheHeldArrowKeys) {
    auto& level = EnterLevel<WeightlessnessGame>(KEY_F1, ScreenNamed("weightlessness-1"));
    struct Case {
        const char* name;
        ArrowKeys keys;
        float vx, vy;  // after ten frames of half a newton on 0.2 kg: 12.5 px/s per frame
    };
    const Case cases[] = {
        {"left", {.left = true}, -125, 0},
        {"right", {.right = true}, 125, 0},
        {"up", {.up = true}, 0, -125},
        {"down", {.down = true}, 0, 125},
        {"left and up add up", {.left = true, .up = true}, -125, -125},
        {"right and down add up", {.right = true, .down = true}, 125, 125},
        {"left and right cancel", {.left = true, .right = true}, 0, 0},
        {"all four cancel", {.left = true, .right = true, .up = true, .down = true}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Tap(KEY_RETURN);  // a fresh block at rest
        BlockPilot pilot(h, level.playerBlockId);
        pilot.HoldFor(c.keys, 10);
        h.Frames(1);  // the last push acts in the next step
        const BodySnapshot s = Body(level.playerBlockId);
        EXPECT_NEAR(s.vxPx, c.vx, 0.05f);
        EXPECT_NEAR(s.vyPx, c.vy, 0.05f);
        EXPECT_FALSE(level.decided);
    }
}

TEST_F(WeightlessAttempt, LeavingUntouchedWinsOnceAndEndsTheThrust) {
    auto& level = StartLevel1();
    BlockPilot pilot(h, level.playerBlockId);
    FlyLevel1IntoCorridor(pilot);
    BodySnapshot s = Body(level.playerBlockId);
    ASSERT_NEAR(s.yPx, 300, 5) << "the route no longer lines up with the corridor";
    for (int f = 0; f < 120 && !level.decided; ++f) h.Frames(1);

    s = Body(level.playerBlockId);
    EXPECT_TRUE(level.decided);
    EXPECT_TRUE(level.cleared) << "block at " << s.xPx << ", " << s.yPx;
    EXPECT_FALSE(level.playerOut);
    EXPECT_FALSE(s.hit);
    EXPECT_GT(s.xPx, 930);
    EXPECT_EQ(Starts(kClearSound), clearsBefore + 1);

    // Decided: the arrow keys push no more, and the sound is not played again.
    const float vx = s.vxPx;
    pilot.HoldFor({.left = true}, 10);
    h.Frames(30);
    EXPECT_FLOAT_EQ(Body(level.playerBlockId).vxPx, vx);
    EXPECT_EQ(Starts(kClearSound), clearsBefore + 1);
    EXPECT_EQ(Starts(kOutSound), outsBefore);
}

TEST_F(WeightlessAttempt, TouchingABarLosesAndTheSpinRunsAway) {
    auto& level = StartLevel1();
    BlockPilot pilot(h, level.playerBlockId);
    pilot.Hold({.up = true});  // straight into the bar above the start
    for (int f = 0; f < 60 && !level.decided; ++f) h.Frames(1);
    pilot.Hold({});
    ASSERT_TRUE(level.playerOut);
    EXPECT_TRUE(level.decided);
    EXPECT_FALSE(level.cleared);
    EXPECT_EQ(Starts(kOutSound), outsBefore + 1);

    // From the touch on, a torque of 1 N m acts every frame: on the 60-pixel block
    // (0.2 kg) that is 12.5 rad/s more per frame whenever no bounce turns it and the
    // engine's top spin (94 rad/s) has not been reached.
    int runawayFrames = 0;
    float spin = Body(level.playerBlockId).angularVelocity;
    for (int f = 0; f < 40; ++f) {
        h.Frames(1);
        const float next = Body(level.playerBlockId).angularVelocity;
        if (std::fabs(next - spin - 12.5f) < 0.05f) ++runawayFrames;
        spin = next;
    }
    EXPECT_GE(runawayFrames, 8) << "the runaway torque is not applied frame after frame";
    EXPECT_EQ(Starts(kOutSound), outsBefore + 1) << "the loss sound is played once";
    EXPECT_EQ(Starts(kClearSound), clearsBefore);

    // Enter rebuilds the block at rest at its start, turning with its start torque again.
    h.Tap(KEY_RETURN);
    const BodySnapshot fresh = Body(level.playerBlockId);
    EXPECT_FALSE(level.decided);
    EXPECT_FALSE(level.playerOut);
    EXPECT_FALSE(fresh.hit);
    EXPECT_FLOAT_EQ(fresh.xPx, 200);
    EXPECT_FLOAT_EQ(fresh.yPx, 200);
    h.Frames(1);
    EXPECT_NEAR(Body(level.playerBlockId).angularVelocity, 18.75f, 0.01f);
    EXPECT_EQ(h.BodiesBesidesGround(), 10);
}

TEST_F(WeightlessAttempt, ATouchInTheFrameOfEscapeLoses) {
    auto& level = StartLevel1();
    BlockPilot pilot(h, level.playerBlockId);
    FlyLevel1IntoCorridor(pilot);
    // Coast until the next step carries the centre past x = 930.
    BodySnapshot s = Body(level.playerBlockId);
    for (int f = 0; f < 120 && s.xPx + s.vxPx / 60.0f <= 931.0f; ++f) {
        h.Frames(1);
        s = Body(level.playerBlockId);
    }
    ASSERT_FALSE(level.decided);
    ASSERT_FALSE(h.World().IsBodyOffScreen(level.playerBlockId));
    // A sensor ball over the block: it touches in the very step that takes it out.
    constexpr int kSensorId = 7777;
    h.World().AddStaticCircle(static_cast<int>(s.xPx), static_cast<int>(s.yPx), 80, 0, 0, 0, 0,
                              kSensorId, true);
    h.Frames(1);
    EXPECT_TRUE(h.World().IsBodyOffScreen(level.playerBlockId));
    EXPECT_TRUE(Body(level.playerBlockId).hit);
    EXPECT_TRUE(level.playerOut);
    EXPECT_FALSE(level.cleared) << "the escape test ran before the crash test";
    EXPECT_EQ(Starts(kClearSound), clearsBefore);
    h.World().RemoveBody(kSensorId);
}

// A block that touches something and then drifts off the screen stays lost: the plate
// keeps "あうと", and the win sound never plays.
TEST_F(WeightlessAttempt, ACrashedBlockThatDriftsOffStaysLost) {
    auto& level = StartLevel1();
    BlockPilot pilot(h, level.playerBlockId);
    FlyLevel1IntoCorridor(pilot);
    ASSERT_FALSE(level.decided);
    // A sensor ball touches the block in the corridor without turning it aside.
    const BodySnapshot s = Body(level.playerBlockId);
    constexpr int kSensorId = 7777;
    h.World().AddStaticCircle(static_cast<int>(s.xPx), static_cast<int>(s.yPx), 40, 0, 0, 0, 0, kSensorId, true);
    h.Frames(2);
    h.World().RemoveBody(kSensorId);
    ASSERT_TRUE(level.playerOut);
    for (int f = 0; f < 200 && !h.World().IsBodyOffScreen(level.playerBlockId); ++f) h.Frames(1);
    ASSERT_TRUE(h.World().IsBodyOffScreen(level.playerBlockId)) << "the block should coast out of the corridor";
    h.Frames(1);
    EXPECT_FALSE(level.cleared);
    EXPECT_TRUE(level.playerOut);
    EXPECT_EQ(Starts(kClearSound), clearsBefore);
    EXPECT_EQ(Starts(kOutSound), outsBefore + 1);
    const DrawnFrame frame = DrawFrames(h);
    EXPECT_TRUE(frame.HasText("あうと")) << frame.Dump();
    EXPECT_FALSE(frame.HasText("くりあ"));
}

TEST_F(WeightlessAttempt, AnEscapedBlockPulledBackIntoTheSunStaysAWin) {
    auto& level = EnterLevel<WeightlessnessGame_Level4>(KEY_F4, ScreenNamed("weightlessness-4"));
    // The small bodies start at random angles; with some of them the upper lane stays
    // clear. Try until a flight escapes: the rule under test is what follows.
    bool escaped = false;
    for (std::uint32_t seed : {5u, 16u, 22u, 1u, 2u, 3u, 4u, 6u, 7u, 8u}) {
        kit_test::SeedRandom(seed);
        h.Tap(KEY_RETURN);
        clearsBefore = Starts(kClearSound);
        outsBefore = Starts(kOutSound);
        BlockPilot pilot(h, level.playerBlockId);
        // Up the right side, left under the top wall, and slowly out past the left edge.
        struct Waypoint {
            float x, y, speed;
        };
        for (Waypoint w : {Waypoint{825, 110, 300}, Waypoint{100, 100, 300}, Waypoint{-60, 100, 100}}) {
            pilot.FlyTo(w.x, w.y, w.speed, 25, 400);
            if (level.decided) break;
        }
        if (level.cleared) {
            escaped = true;
            break;
        }
    }
    ASSERT_TRUE(escaped) << "no flight left level 4 untouched";
    EXPECT_FALSE(level.playerOut);

    // The sun pulls the slow block back in.
    for (int f = 0; f < 180 && !level.playerOut; ++f) h.Frames(1);
    ASSERT_TRUE(level.playerOut) << "the block was not pulled back into anything";
    const float spinAtTouch = std::fabs(Body(level.playerBlockId).angularVelocity);
    h.Frames(20);
    EXPECT_TRUE(level.cleared) << "a win must stay a win";
    EXPECT_GT(std::fabs(Body(level.playerBlockId).angularVelocity), spinAtTouch)
        << "the runaway torque starts with the touch";
    EXPECT_EQ(Starts(kClearSound), clearsBefore + 1);
    EXPECT_EQ(Starts(kOutSound), outsBefore) << "no second result sound";
    const DrawnFrame frame = DrawFrames(h);
    EXPECT_TRUE(frame.HasText("くりあ")) << frame.Dump();
    EXPECT_FALSE(frame.HasText("あうと"));
}

TEST_F(WeightlessAttempt, BackSpaceLeavesForTheLevelSelectWithNothingLeftBehind) {
    auto& level = EnterLevel<WeightlessnessGame_Level3>(KEY_F3, ScreenNamed("weightlessness-3"));
    EXPECT_EQ(h.BodiesBesidesGround(), 11);
    EXPECT_EQ(h.World().JointCount(), 1);
    h.Tap(KEY_BACK);
    ASSERT_EQ(h.Current(), FORM_WEIGHTLESS_MENU);
    EXPECT_FALSE(level.built);
    EXPECT_EQ(level.nextBodyId, 0);
    // The level-select has built its own five bodies in the frame after the switch.
    EXPECT_EQ(h.BodiesBesidesGround(), 5);
    EXPECT_EQ(h.World().JointCount(), 0);
    EXPECT_TRUE(audio_test::State(kWeightlessMusic).playing) << "the family's music plays on";
}

}  // namespace

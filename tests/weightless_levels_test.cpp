// What each weightlessness level adds to the attempt: its attracting bodies, level 2's
// push through the gap, level 3's trap and level 4's random start angles.
#include <cmath>
#include <numbers>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/WeightlessFixture.h"

namespace {

class WeightlessLevels : public WeightlessTest {
protected:
    // Level 3: waits in the lower right corner of the left part while the bar sweeps
    // past, calling check(frame) after each frame of waiting.
    template <class Check>
    void WaitForLevel3BarToPass(WeightlessnessGame_Level3& level, BlockPilot& pilot, Check check) {
        for (int waited = 0; Body(level.barId).angleRad < 1.1f; ++waited) {
            ASSERT_LT(waited, 240) << "the bar has not swept past the waiting block";
            pilot.FlyTo(535, 515, 200, 0, 1);
            check(waited);
            if (HasFatalFailure()) return;
        }
    }
};

struct Attractor {
    float x, y, strength;
};
struct PullCase {
    const char* name;
    int key, form;
    int bodyId;  // ids in build order, the block first
    std::vector<Attractor> attractors;
    int settleFrames = 0;  // a body built against a wall is measured once it has bounced off
};

// A pull of strength s is s / 300 N toward the attractor's centre whatever the distance:
// on a body of mass m that changes its speed by s / m / 60 pixels per second each frame.
void ExpectPullsOverOneFrame(GameHarness& h, const PullCase& c, bool mayHaveTouched) {
    BodySnapshot before;
    ASSERT_TRUE(h.World().GetBodySnapshot(c.bodyId, &before));
    float ax = 0, ay = 0;
    for (const Attractor& a : c.attractors) {
        const float dx = a.x - before.xPx, dy = a.y - before.yPx;
        const float d = std::hypot(dx, dy);
        ax += a.strength / before.mass / 60.0f * dx / d;
        ay += a.strength / before.mass / 60.0f * dy / d;
    }
    h.Frames(1);
    BodySnapshot after;
    ASSERT_TRUE(h.World().GetBodySnapshot(c.bodyId, &after));
    if (!mayHaveTouched) ASSERT_FALSE(after.hit) << "a contact spoils the measure";
    EXPECT_NEAR(after.vxPx - before.vxPx, ax, 0.02f) << "at " << before.xPx << ", " << before.yPx;
    EXPECT_NEAR(after.vyPx - before.vyPx, ay, 0.02f) << "at " << before.xPx << ", " << before.yPx;
}

TEST_F(WeightlessLevels, PullsHaveConstantSizeTowardEachAttractor) {
    const std::vector<Attractor> level2 = {
        {450, 300, 15}, {500, 80, 5}, {150, 230, 10}, {200, 500, 10}, {720, 300, 10}};
    const std::vector<Attractor> level3 = {{300, 300, 15}, {30, 24, 15}, {30, 570, 15}};
    const std::vector<Attractor> sun = {{200, 560, 80}};
    const PullCase cases[] = {
        {"level 2 block", KEY_F2, ScreenNamed("weightlessness-2"), 0, level2},
        {"level 3 block", KEY_F3, ScreenNamed("weightlessness-3"), 0, level3},
        {"level 4 block", KEY_F4, ScreenNamed("weightlessness-4"), 0, sun},
        {"level 4 small body 1", KEY_F4, ScreenNamed("weightlessness-4"), 1, sun},
        {"level 4 small body 3", KEY_F4, ScreenNamed("weightlessness-4"), 3, sun},
        // Small body 2 starts overlapping the top wall and is thrown off it first.
        {"level 4 small body 2", KEY_F4, ScreenNamed("weightlessness-4"), 2, sun, 30},
    };
    OpenLevelSelect();
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (h.Current() != c.form) {
            if (h.Current() != FORM_WEIGHTLESS_MENU) h.Tap(KEY_BACK);
            Choose(c.key, c.form);
        } else {
            h.Tap(KEY_RETURN);
        }
        // Near the start, then again after drifting closer: the same law at both places.
        h.Frames(c.settleFrames);
        ExpectPullsOverOneFrame(h, c, c.settleFrames > 0);
        h.Frames(20);
        ExpectPullsOverOneFrame(h, c, c.settleFrames > 0);
    }
}

TEST_F(WeightlessLevels, Level2DrivesAnEscapedBlockOnToTheLeft) {
    auto& level = EnterLevel<WeightlessnessGame_Level2>(KEY_F2, ScreenNamed("weightlessness-2"));
    BlockPilot pilot(h, level.playerBlockId);
    // Round the attracting balls by the right side and the top, then out through the gap.
    struct Waypoint {
        float x, y, speed;
    };
    for (Waypoint w : {Waypoint{825, 450, 200}, Waypoint{825, 180, 200}, Waypoint{300, 180, 200},
                       Waypoint{100, 100, 150}}) {
        ASSERT_TRUE(pilot.FlyTo(w.x, w.y, w.speed, 20, 400)) << "stuck before " << w.x << ", " << w.y;
        ASSERT_FALSE(level.decided);
    }
    // Undecided, the block crosses x < 40 without the push: only thrust and pulls act.
    float vx = Body(level.playerBlockId).vxPx;
    for (int f = 0; !level.cleared; ++f) {
        ASSERT_LT(f, 600) << "the block has not left through the gap";
        h.Frames(1);
        const BodySnapshot s = Body(level.playerBlockId);
        ASSERT_FALSE(s.hit);
        if (!level.cleared) EXPECT_GT(s.vxPx - vx, -20.0f) << "pushed before escaping, x " << s.xPx;
        vx = s.vxPx;
        if (s.xPx < -600) break;
        pilot.FlyTo(-60, 100, 150, 0, 1);
    }
    ASSERT_TRUE(level.cleared);
    pilot.Hold({});
    // Escaped: 10 N to the left on 0.2 kg, 250 px/s more each frame, the small pulls aside.
    for (int f = 0; f < 3; ++f) {
        const float before = Body(level.playerBlockId).vxPx;
        h.Frames(1);
        EXPECT_NEAR(Body(level.playerBlockId).vxPx - before, -250.0f, 10.0f);
    }
}

TEST_F(WeightlessLevels, Level3TrapIsDrivenDownOnlyOnceTheBlockIsRightOf600) {
    auto& level = EnterLevel<WeightlessnessGame_Level3>(KEY_F3, ScreenNamed("weightlessness-3"));
    BlockPilot pilot(h, level.playerBlockId);
    // Wait in the lower right corner of the left part while the bar sweeps past: the
    // block stays left of the wall and untouched, and the trap stays where it was built.
    WaitForLevel3BarToPass(level, pilot, [&](int waited) {
        const BodySnapshot block = Body(level.playerBlockId);
        ASSERT_LT(block.xPx, 600.0f) << "frame " << waited;
        ASSERT_FALSE(level.decided) << "the waiting block was hit in frame " << waited;
        const BodySnapshot trap = Body(level.trapId);
        ASSERT_EQ(trap.vyPx, 0.0f) << "the trap moved while the block was left of the wall, frame " << waited;
        ASSERT_NEAR(trap.yPx, 40.0f, 0.01f);
    });
    // ...then climb to the gap in the inner wall and go through it.
    ASSERT_TRUE(pilot.FlyTo(535, 300, 250, 12, 200));
    ASSERT_FALSE(level.decided);
    EXPECT_EQ(Body(level.trapId).vyPx, 0.0f);
    int framesRight = 0;
    for (int f = 0; f < 200 && framesRight < 15; ++f) {
        const bool blockRight = h.World().GetBodyPosition(level.playerBlockId).x > 600;
        const float trapSpeed = Body(level.trapId).vyPx;
        pilot.FlyTo(650, 300, 120, 0, 1);
        // 1 N down on the 0.67 kg trap: 7.5 px/s more per frame, only after a frame right of 600.
        EXPECT_NEAR(Body(level.trapId).vyPx - trapSpeed, blockRight ? 7.5f : 0.0f, 0.01f);
        if (blockRight) ++framesRight;
    }
    EXPECT_EQ(framesRight, 15);
    EXPECT_FALSE(level.decided);
}

// Out through the gap at full thrust, before the falling trap closes the way: past the
// right edge the escaped block is driven on to the right, 10 N a frame; before it has
// escaped, only the thrust and the pulls act on it.
TEST_F(WeightlessLevels, Level3DrivesAnEscapedBlockOnToTheRight) {
    auto& level = EnterLevel<WeightlessnessGame_Level3>(KEY_F3, ScreenNamed("weightlessness-3"));
    BlockPilot pilot(h, level.playerBlockId);
    WaitForLevel3BarToPass(level, pilot, [](int) {});
    ASSERT_TRUE(pilot.FlyTo(535, 300, 250, 12, 200));
    int pushedFrames = 0, unpushedFramesPast900 = 0;
    for (int f = 0; f < 150 && pushedFrames < 3; ++f) {
        const BodySnapshot before = Body(level.playerBlockId);
        const bool escaped = level.cleared;
        // Full thrust to the right, holding the height against the corner ball's pull.
        pilot.FlyTo(2000, 320, 2000, 0, 1);
        ASSERT_FALSE(level.playerOut) << "the block hit something at " << before.xPx << ", " << before.yPx;
        if (before.xPx <= 900) continue;
        const float gain = Body(level.playerBlockId).vxPx - before.vxPx;
        if (escaped) {
            // 10 N on 0.2 kg: 250 px/s more each frame; the attracting balls pull a little back.
            EXPECT_NEAR(gain, 250.0f, 10.0f) << "x " << before.xPx;
            ++pushedFrames;
        } else {
            EXPECT_NEAR(gain, 12.5f, 10.0f) << "pushed before escaping, x " << before.xPx;
            ++unpushedFramesPast900;
        }
    }
    EXPECT_TRUE(level.cleared);
    EXPECT_EQ(pushedFrames, 3);
    EXPECT_GE(unpushedFramesPast900, 1);
}

TEST_F(WeightlessLevels, Level4DrawsTheSmallBodiesAnglesAnewAtEachBuild) {
    auto& level = EnterLevel<WeightlessnessGame_Level4>(KEY_F4, ScreenNamed("weightlessness-4"));
    for (std::uint32_t seed : {3u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        kit_test::SeedRandom(seed);
        h.Tap(KEY_RETURN);  // torn down, then rebuilt in the next frame
        kit_test::SeedRandom(seed);
        for (int i = 0; i < 3; ++i) {
            // Whole degrees 0 to 360, one draw per small body in build order.
            const float expectedDeg = static_cast<float>(RandomUpTo(360));
            const float deg = Body(level.smallBodyIds[i]).angleRad * 180.0f / std::numbers::pi_v<float>;
            EXPECT_NEAR(deg, expectedDeg, 0.01f) << "small body " << i + 1;
        }
    }
    EXPECT_EQ(level.smallBodyIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h.BodiesBesidesGround(), 8);
}

}  // namespace

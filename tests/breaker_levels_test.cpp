// The demolition levels played headless through the real frame loop: building,
// resting untouched, throwing the wrecking ball and scoring what fell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "app/Sound.h"
#include "games/breaker/BreakerGame.h"
#include "tests/support/BreakerFixture.h"
#include "tests/support/DrawnFrame.h"

namespace {

const std::string kPistol = "sound\\game1\\ピストル.wav";
const std::string kResult = "sound\\b_027.mp3";

// Plenty for a stack of seventy blocks to fall asleep, or a thrown ball to land.
constexpr int kSettleFrames = 3000;

struct LevelCase {
    const char* name;
    int formId;
    int bodies;
    int ballId;
    int blocks;
    int standX, standTop;       // the stand's centre x and its top edge
};

const LevelCase kLevels[] = {
    {"Level1", ScreenNamed("demolition-1"), 73, 72, 70, 750, 500},
    {"Level2", ScreenNamed("demolition-2"), 50, 49, 47, 800, 420},
    {"Level3", ScreenNamed("demolition-3"), 68, 67, 62, 850, 420},
    {"Level4", ScreenNamed("demolition-4"), 20, 19, 12, 800, 520},
};

BreakerGame& Level(GameHarness& h, int formId) { return h.FormAs<BreakerGame>(formId); }

// Enters a level and lets it come to rest before anything is touched.
void EnterAndSettle(GameHarness& h, int formId) {
    h.MoveMouse(0, 0);
    h.GoTo(formId);
    h.Frames(1);
    ASSERT_TRUE(h.RunUntil([&] { return h.World().AreBodiesSettled(); }, kSettleFrames))
        << "the level never came to rest";
}

// Blocks outside the counting area, by their own positions: ids below the ball
// that are dynamic.
int BlocksOutside(GameHarness& h, int ballId) {
    int outside = 0;
    for (int id = 0; id < ballId; ++id) {
        BodySnapshot s;
        if (!h.World().GetBodySnapshot(id, &s) || s.isStatic) continue;
        const int x = static_cast<int>(s.xPx);
        const int y = static_cast<int>(s.yPx);
        if (x < -50 || x > 850 || y < 0 || y > 700) ++outside;
    }
    return outside;
}

class BreakerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BreakerLevelTest, BuildsItsBodiesAndRestsUntouchedWithTheBallOnItsStand) {
    const LevelCase& level = GetParam();
    GameHarness h;
    h.GoTo(level.formId);
    h.Frames(1);
    EXPECT_EQ(h.BodiesBesidesGround(), level.bodies);
    EXPECT_EQ(h.FormAs<BreakerGame>(level.formId).wreckingBallId, level.ballId) << "the level's own record of it";
    BodySnapshot ball;
    ASSERT_TRUE(h.World().GetBodySnapshot(level.ballId, &ball));
    EXPECT_FALSE(ball.isStatic);
    const double ballMass = 5.0 * std::numbers::pi * (35.0 / 300) * (35.0 / 300);
    EXPECT_NEAR(ball.mass, ballMass, ballMass * 0.01) << "the ball is not the heavy iron ball";
    EXPECT_EQ(Level(h, level.formId).blockCount, level.blocks);

    ASSERT_TRUE(h.RunUntil([&] { return h.World().AreBodiesSettled(); }, kSettleFrames))
        << "the level never came to rest";
    h.Frames(1);
    EXPECT_EQ(BlocksOutside(h, level.ballId), 0);
    EXPECT_EQ(Level(h, level.formId).fallenCount, 0);
    EXPECT_FALSE(Level(h, level.formId).resultShown) << "no result before a throw";

    const PixelPoint rest = h.World().GetBodyPosition(level.ballId);
    EXPECT_NEAR(rest.y, level.standTop - 35, 3) << "ball at " << rest.x << "," << rest.y;
    EXPECT_LE(std::abs(rest.x - level.standX), 60) << "ball at " << rest.x << "," << rest.y;
}

TEST_P(BreakerLevelTest, ClickOnTheBallCentreUsesTheThrowAndScoresNothing) {
    const LevelCase& level = GetParam();
    GameHarness h;
    EnterAndSettle(h, level.formId);
    BreakerGame& form = Level(h, level.formId);
    const PixelPoint before = h.World().GetBodyPosition(level.ballId);

    ThrowBy(h, level.ballId, 0, 0);
    EXPECT_FALSE(form.ballReady);
    EXPECT_EQ(audio_test::State(kPistol).starts, 1);
    ASSERT_TRUE(h.RunUntil([&] { return form.resultShown; }, kSettleFrames));
    EXPECT_EQ(h.World().GetBodyPosition(level.ballId), before) << "a zero push moved the ball";
    EXPECT_EQ(form.fallenCount, 0);
    EXPECT_EQ(form.scorePercent, 0);

    // One throw per attempt: a second click near the ball does nothing.
    ThrowBy(h, level.ballId, -100, 0);
    h.Frames(30);
    EXPECT_EQ(audio_test::State(kPistol).starts, 1);
    EXPECT_EQ(h.World().GetBodyPosition(level.ballId), before);
    EXPECT_EQ(audio_test::State(kResult).starts, 1) << "the result sound plays once";
}

INSTANTIATE_TEST_SUITE_P(Breaker, BreakerLevelTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BreakerThrow, AimLineAndThrowOnlyStrictlyWithinTwoHundredPixels) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"));
    BreakerGame& form = Level(h, ScreenNamed("demolition-1"));
    const PixelPoint ball = h.World().GetBodyPosition(72);
    const std::uint32_t aimColour = 0x969600;

    // Exactly 200 pixels away (a 120-160-200 triangle): no line, and a click does nothing.
    h.ClickAt(ball.x - 120, ball.y - 160);
    EXPECT_FALSE(form.aimLineShown);
    EXPECT_TRUE(form.ballReady);
    EXPECT_EQ(audio_test::State(kPistol).starts, 0);

    h.MoveMouse(ball.x - 199, ball.y);
    h.Frames(2);
    EXPECT_TRUE(form.aimLineShown);
    EXPECT_EQ(kit_test::ReadScreenPixel(ball.x - 100, ball.y), aimColour)
        << "the aim line joins cursor and ball";
    EXPECT_TRUE(form.ballReady) << "hovering does not throw";
}

TEST(BreakerThrow, RealThrowKnocksBlocksOutAndScoresTheFallenShare) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"));
    BreakerGame& form = Level(h, ScreenNamed("demolition-1"));

    ThrowBy(h, 72, -190, -20);
    ASSERT_FALSE(form.ballReady);
    const BodySnapshot thrown = [&] {
        BodySnapshot s;
        h.World().GetBodySnapshot(72, &s);
        return s;
    }();
    EXPECT_LT(thrown.vxPx, -1000) << "the ball flies toward the cursor";

    ASSERT_TRUE(h.RunUntil([&] { return form.resultShown; }, kSettleFrames)) << "never settled";
    const int fallen = BlocksOutside(h, 72) + (h.World().GetBodyPosition(72).y < 0 ? 1 : 0);
    EXPECT_GT(fallen, 0) << "a full-strength throw should knock blocks out";
    EXPECT_EQ(form.fallenCount, fallen);
    EXPECT_EQ(form.blockCount, 70);
    EXPECT_EQ(form.scorePercent, fallen * 100 / 70) << fallen << " of 70 fell";
    EXPECT_EQ(audio_test::State(kResult).starts, 1);
    // The player sees that share, truncated, on the board.
    const DrawnFrame board = DrawFrames(h);
    EXPECT_TRUE(DrewTextAt(board, std::to_string(fallen * 100 / 70) + "％", 360, 210));
}

// Flings blocks straight up, the highest first, until one has left through the
// top of the world (a block under a static piece cannot).
bool FlingABlockOut(GameHarness& h, int ballId) {
    std::vector<BodySnapshot> blocks;
    for (int id = 0; id < ballId; ++id) {
        BodySnapshot s;
        if (h.World().GetBodySnapshot(id, &s) && !s.isStatic && s.yPx >= 0) blocks.push_back(s);
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const BodySnapshot& a, const BodySnapshot& b) { return a.yPx < b.yPx; });
    const int before = BlocksOutside(h, ballId);
    for (const BodySnapshot& block : blocks) {
        h.World().PushBody(block.id, 0, -block.mass * 60 * 50, 0);  // 50 m/s upward
        h.Frames(60);
        if (BlocksOutside(h, ballId) > before) return true;
    }
    return false;
}

// After the board appears, a block leaves: level 1 keeps its first settled score,
// the other levels follow the late fall.
TEST(BreakerThrow, LateFallChangesTheScoreOnlyWhereItIsNotFrozen) {
    for (const LevelCase& level : kLevels) {
        SCOPED_TRACE(level.name);
        const bool frozen = level.formId == ScreenNamed("demolition-1");
        GameHarness h;
        EnterAndSettle(h, level.formId);
        BreakerGame& form = Level(h, level.formId);
        ThrowBy(h, level.ballId, 0, 0);
        ASSERT_TRUE(h.RunUntil([&] { return form.resultShown; }, kSettleFrames));
        ASSERT_EQ(form.scorePercent, 0);

        ASSERT_TRUE(FlingABlockOut(h, level.ballId));
        const int fallen = BlocksOutside(h, level.ballId);
        ASSERT_GE(fallen, 1);
        EXPECT_EQ(form.fallenCount, fallen);
        EXPECT_EQ(form.scorePercent, frozen ? 0 : fallen * 100 / level.blocks);
        EXPECT_EQ(audio_test::State(kResult).starts, 1) << "the result sound plays once";
    }
}

// The ball is taken out of the count by a wider test than the blocks: above the
// top edge it is counted but not taken back out.
TEST(BreakerThrow, BallAboveTheTopEdgeCountsOneMore) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"));
    BreakerGame& form = Level(h, ScreenNamed("demolition-1"));
    ThrowBy(h, 72, 0, -90);  // straight up, high enough to leave the screen for a while

    int framesAbove = 0;
    for (int frame = 0; frame < 300; ++frame) {
        h.Frames(1);
        const int y = h.World().GetBodyPosition(72).y;
        if (y < 0 && y >= -600) {
            ++framesAbove;
            EXPECT_EQ(form.fallenCount, BlocksOutside(h, 72) + 1) << "ball at y " << y;
        } else {
            EXPECT_EQ(form.fallenCount, BlocksOutside(h, 72)) << "ball at y " << y;
        }
    }
    EXPECT_GT(framesAbove, 0) << "the ball never rose above the top edge";
}

TEST(BreakerThrow, EnterRebuildsMidFlightAndTheNextResultSoundsAgain) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"));
    BreakerGame& form = Level(h, ScreenNamed("demolition-1"));

    ThrowBy(h, 72, 0, 0);
    ASSERT_TRUE(h.RunUntil([&] { return form.resultShown; }, kSettleFrames));
    ASSERT_EQ(audio_test::State(kResult).starts, 1);

    h.Tap(KEY_RETURN);
    ASSERT_TRUE(h.RunUntil([&] { return h.World().AreBodiesSettled(); }, kSettleFrames));
    ThrowBy(h, 72, -190, -20);
    h.Frames(10);
    ASSERT_FALSE(form.resultShown);
    h.Press(KEY_RETURN);
    h.Frames(1);
    EXPECT_EQ(h.BodiesBesidesGround(), 0) << "Enter tears the scene down";
    h.Release(KEY_RETURN);
    h.Frames(1);
    EXPECT_EQ(h.Current(), ScreenNamed("demolition-1"));
    EXPECT_EQ(h.BodiesBesidesGround(), 73);
    EXPECT_TRUE(form.ballReady);
    EXPECT_FALSE(form.resultShown);
    BodySnapshot ball;
    ASSERT_TRUE(h.World().GetBodySnapshot(72, &ball));
    EXPECT_NEAR(ball.yPx, 300, 5) << "the ball starts again above its stand";

    ASSERT_TRUE(h.RunUntil([&] { return h.World().AreBodiesSettled(); }, kSettleFrames));
    EXPECT_FALSE(form.resultShown) << "no result before this attempt's throw";
    ThrowBy(h, 72, 0, 0);
    ASSERT_TRUE(h.RunUntil([&] { return form.resultShown; }, kSettleFrames));
    EXPECT_EQ(audio_test::State(kResult).starts, 2);
    EXPECT_EQ(form.scorePercent, 0);
}

TEST(BreakerThrow, BackSpaceLeavesForTheLevelSelectWithTheMusicPlaying) {
    GameHarness h;
    h.GoTo(ScreenNamed("demolition-3"));
    h.Frames(5);
    h.Press(KEY_BACK);
    h.Frames(1);
    h.Release(KEY_BACK);
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
    EXPECT_EQ(h.BodiesBesidesGround(), 0);
    EXPECT_EQ(h.FormAs<BreakerGame>(ScreenNamed("demolition-3")).nextBodyId, 0);
    EXPECT_TRUE(audio_test::State("sound\\game1\\lo_017.mp3").playing);
}

// Level 4's rubber plates: for each plate in id order the angle, then the y
// offset, then the x offset are drawn; every build draws a new arrangement.
TEST(BreakerLevel4, RubberPlatesAreDrawnInOrderAndAnewAtEveryBuild) {
    struct Area {
        int x, y, ySpan;
    };
    const Area areas[] = {{50, 50, 300}, {470, 50, 200}, {650, 200, 120}, {50, 350, 200}};
    GameHarness h;

    // The same seed replayed by hand gives the expected plates.
    kit_test::SeedRandom(4242);
    float angle[4], x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        angle[i] = RandomUpTo(180) * std::numbers::pi_v<float> / 180;
        y[i] = static_cast<float>(areas[i].y + RandomUpTo(areas[i].ySpan));
        x[i] = static_cast<float>(areas[i].x + RandomUpTo(200));
    }

    kit_test::SeedRandom(4242);
    h.GoTo(ScreenNamed("demolition-4"));
    h.Frames(1);
    BodySnapshot first[4];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(14 + i);
        ASSERT_TRUE(h.World().GetBodySnapshot(14 + i, &first[i]));
        EXPECT_TRUE(first[i].isStatic);
        EXPECT_NEAR(first[i].xPx, x[i], 0.01f);
        EXPECT_NEAR(first[i].yPx, y[i], 0.01f);
        EXPECT_NEAR(first[i].angleRad, angle[i], 1e-4f);
    }

    h.Tap(KEY_RETURN);
    ASSERT_EQ(h.BodiesBesidesGround(), 20);
    int moved = 0;
    for (int i = 0; i < 4; ++i) {
        BodySnapshot again;
        ASSERT_TRUE(h.World().GetBodySnapshot(14 + i, &again));
        if (std::abs(again.xPx - first[i].xPx) > 0.5f || std::abs(again.yPx - first[i].yPx) > 0.5f)
            ++moved;
    }
    EXPECT_GT(moved, 0) << "a retry gives a new arrangement";
}

}  // namespace

namespace {

// Enter and BackSpace act on the frame they go down, not for as long as they are
// held: a held Enter rebuilds once, and a held BackSpace stops at the level-select
// instead of running on through it to the main menu.
TEST(BreakerKeys, HeldEnterRebuildsOnceAndHeldBackSpaceStopsAtTheLevelSelect) {
    GameHarness h;
    h.MoveMouse(0, 0);
    h.GoTo(ScreenNamed("demolition-2"));
    h.Frames(2);
    ASSERT_EQ(h.BodiesBesidesGround(), 50);

    h.Press(KEY_RETURN);
    h.Frames(1);
    EXPECT_EQ(h.BodiesBesidesGround(), 0) << "Enter tears the level down";
    for (int frame = 1; frame <= 4; ++frame) {
        h.Frames(1);
        EXPECT_EQ(h.BodiesBesidesGround(), 50) << "frame " << frame << " with Enter still held";
    }
    h.Release(KEY_RETURN);

    h.Press(KEY_BACK);
    h.Frames(1);
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
    h.Frames(4);
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU) << "a held BackSpace went on past the level-select";
    EXPECT_EQ(h.BodiesBesidesGround(), 4);
    h.Release(KEY_BACK);
}

}  // namespace

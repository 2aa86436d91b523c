// The rolling stages through the real frame loop: what each builds, the roll
// controls, the attempt's outcome and sounds, retry and leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_Level2.h"
#include "games/rolling/RollingGame_Level3.h"
#include "games/rolling/RollingGame_VS.h"
#include "tests/support/RollingFixture.h"

using namespace rolling_test;

namespace {

struct ExpectedBody {
    int x, y;
    float angleDeg;
    float mass;  // 0 for a static body
};

struct ExpectedStage {
    const char* name;
    int formId;
    int playerId, rivalId;
    int joints;
    std::vector<ExpectedBody> bodies;  // in id order
};

std::vector<ExpectedStage> Stages() {
    return {
        {"level1", ScreenNamed("rolling-1"), 5, 4, 0,
         {{450, 500, 0, 0}, {120, 474, 10, 0}, {780, 474, -10, 0}, {200, 200, 20, 0},
          {200, 100, 0, BallMass(kBallRadius, 3)}, {450, 400, 0, BallMass(kBallRadius, 8)}}},
        {"level2", ScreenNamed("rolling-2"), 14, 15, 1,
         {{680, 540, 0, 0}, {260, 540, 0, 0}, {150, 140, 0, 0}, {280, 160, 0, 0},
          {320, 270, 0, 0}, {160, 360, 0, 0}, {450, 400, 0, 0}, {60, 160, 90, 0},
          {60, 380, 90, 0}, {450, 30, 0, 0}, {450, 300, 0, 0}, {850, 500, 90, 0},
          {550, 160, 0, 0}, {140, 500, 0, BoxMass(250, 50, 3)}, {540, 100, 0, BallMass(kBallRadius, 8)},
          {100, 100, 0, BallMass(kBallRadius, 5)}, {600, 100, 0, BallMass(kBallRadius, 4)}}},
        {"level3", ScreenNamed("rolling-3"), 5, 4, 1,
         {{60, 400, -30, 0}, {840, 400, 30, 0}, {300, 450, 0, 0}, {600, 450, 0, 0},
          {330, 100, 0, BallMass(kBallRadius, 2)}, {570, 100, 0, BallMass(kBallRadius, 8)}, {450, 300, 0, 0},
          {450, 300, 0, BoxMass(700, 40, 2)}}},
        {"versus", ScreenNamed("rolling-versus"), 5, 4, 0,
         {{450, 500, 0, 0}, {450, 50, 0, 0}, {80, 380, 90, 0}, {820, 380, 90, 0},
          {400, 200, 0, BallMass(kBallRadius, 25)}, {500, 200, 0, BallMass(kBallRadius, 8)}}},
    };
}

constexpr float kDegToRad = 3.14159265f / 180.0f;

TEST(RollingStage, EachStageBuildsItsBodiesInIdOrderWithItsJoints) {
    for (const ExpectedStage& stage : Stages()) {
        SCOPED_TRACE(stage.name);
        GameHarness h;
        h.GoTo(stage.formId);
        h.Frames(1);
        auto& form = h.FormAs<RollingGame>(stage.formId);
        EXPECT_TRUE(form.built);
        EXPECT_EQ(form.playerBallId, stage.playerId);
        EXPECT_EQ(form.rivalBallId, stage.rivalId);
        EXPECT_EQ(form.nextBodyId, static_cast<int>(stage.bodies.size()));
        EXPECT_EQ(h.BodiesBesidesGround(), static_cast<int>(stage.bodies.size()));
        EXPECT_EQ(h.World().JointCount(), stage.joints);
        for (int id = 0; id < static_cast<int>(stage.bodies.size()); ++id) {
            const ExpectedBody& want = stage.bodies[id];
            const BodySnapshot got = h.Body(id);
            SCOPED_TRACE("id " + std::to_string(id));
            EXPECT_NEAR(got.xPx, want.x, 0.5f);
            EXPECT_NEAR(got.yPx, want.y, 0.5f);
            EXPECT_NEAR(got.angleRad, want.angleDeg * kDegToRad, 1e-3f);
            EXPECT_EQ(got.isStatic, want.mass == 0);
            EXPECT_NEAR(got.mass, want.mass, want.mass * 0.01f);
            EXPECT_NE(got.image, 0) << "every stage body has a picture";
        }
    }
}

TEST(RollingStage, StageSpecificIdsAreRecorded) {
    {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-2"));
        h.Frames(1);
        EXPECT_EQ(h.FormAs<RollingGame_Level2>(ScreenNamed("rolling-2")).dummyBallId, 16);
    }
    {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-3"));
        h.Frames(1);
        const auto& level3 = h.FormAs<RollingGame_Level3>(ScreenNamed("rolling-3"));
        EXPECT_EQ(level3.axisId, 6);
        EXPECT_EQ(level3.plankId, 7);
    }
}

// Level 1 without gravity: the player floats free, so every push shows undisturbed.
class RollingControls : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(ScreenNamed("rolling-1"));
        h.Frames(1);
        h.World().ChangeGravity(0, 0);
        player = h.FormAs<RollingGame>(ScreenNamed("rolling-1")).playerBallId;
    }
    GameHarness h;
    int player = 0;
    // One torque push of 2 N m on a 30-pixel ball of density 8 changes its spin by about
    // 26 rad/s; one upward push of 30 N its speed by about 600 px/s.
    static constexpr float kSpinKick = 10.0f;
    static constexpr float kLiftKick = -200.0f;
};

TEST_F(RollingControls, HeldKeyPushesOnceAndEveryTapPushesAgain) {
    struct Case {
        const char* what;
        int key;
        int taps;    // 0: held for 30 frames
        int period;  // frames from one tap to the next
        float BodySnapshot::*quantity;
        float minJump;
        int expectedKicks;
    };
    // Taps of Left and Right are spaced so that the spin stays below the engine's cap;
    // five quick taps of Up keep the ball on the screen.
    const Case cases[] = {
        {"Right held", KEY_RIGHT, 0, 0, &BodySnapshot::angularVelocity, kSpinKick, 1},
        {"Left held", KEY_LEFT, 0, 0, &BodySnapshot::angularVelocity, -kSpinKick, 1},
        {"Up held", KEY_UP, 0, 0, &BodySnapshot::vyPx, kLiftKick, 1},
        {"ten taps of Right", KEY_RIGHT, 10, 10, &BodySnapshot::angularVelocity, kSpinKick, 10},
        {"ten taps of Left", KEY_LEFT, 10, 10, &BodySnapshot::angularVelocity, -kSpinKick, 10},
        {"five quick taps of Up, in mid-air", KEY_UP, 5, 2, &BodySnapshot::vyPx, kLiftKick, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.Tap(KEY_RETURN);  // a fresh attempt, still without gravity
        player = h.FormAs<RollingGame>(ScreenNamed("rolling-1")).playerBallId;
        const int frames = c.taps ? c.taps * c.period + 5 : 40;
        const auto input = c.taps ? TapKey(h, c.key, c.taps, c.period) : HoldKey(h, c.key, 0, 30);
        EXPECT_EQ(CountKicks(h, player, frames, input, c.quantity, c.minJump), c.expectedKicks);
        EXPECT_FALSE(h.FormAs<RollingGame>(ScreenNamed("rolling-1")).decided);
    }
}

TEST_F(RollingControls, RightSpinsClockwiseAndUpLiftsByTheExpectedAmount) {
    const BodySnapshot before = h.Body(player);
    h.Press(KEY_RIGHT);
    h.Press(KEY_UP);
    h.Frames(2);  // sampled and pushed, then stepped
    h.Release(KEY_RIGHT);
    h.Release(KEY_UP);
    const BodySnapshot after = h.Body(player);
    const float inertia = 0.5f * after.mass * 0.1f * 0.1f;
    const float spinKick = 2.0f / 60.0f / inertia;
    EXPECT_GT(after.angularVelocity - before.angularVelocity, 0.8f * spinKick)
        << "both keys of one frame act; Right turns clockwise";
    EXPECT_LT(after.angularVelocity - before.angularVelocity, 1.05f * spinKick);
    EXPECT_NEAR(after.vyPx - before.vyPx, -30.0f / after.mass / 60.0f * 300.0f, 30.0f);
    EXPECT_NEAR(after.vxPx - before.vxPx, 0.0f, 1.0f) << "the lift is straight up";
}

TEST_F(RollingControls, EachArrowGivesItsOwnPushAndTheOtherKeysNone) {
    // One push of 2 N m turns the 30-pixel ball of density 8 by T / I per second of
    // push, 1/60 s long, less one step of its spin damping; 30 N up lifts it by F / m.
    const BodySnapshot rest = h.Body(player);
    const float inertia = 0.5f * rest.mass * 0.1f * 0.1f;
    const float spin = 2.0f / 60.0f / inertia / (1.0f + 3.0f / 57.0f);
    const float lift = -30.0f / rest.mass / 60.0f * 300.0f;
    struct Case {
        const char* key;
        int code;
        float spin;  // change of spin, rad/s
        float vy;    // change of vertical speed, px/s
    };
    const Case cases[] = {
        {"Left", KEY_LEFT, -spin, 0}, {"Right", KEY_RIGHT, spin, 0}, {"Up", KEY_UP, 0, lift},
        {"Down", KEY_DOWN, 0, 0},     {"Space", KEY_SPACE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        h.Tap(KEY_RETURN);  // a fresh, still ball
        player = h.FormAs<RollingGame>(ScreenNamed("rolling-1")).playerBallId;
        const BodySnapshot before = h.Body(player);
        h.Press(c.code);
        h.Frames(2);  // sampled and pushed, then stepped
        h.Release(c.code);
        const BodySnapshot after = h.Body(player);
        EXPECT_NEAR(after.angularVelocity - before.angularVelocity, c.spin, 0.02f * spin + 0.01f);
        EXPECT_NEAR(after.vyPx - before.vyPx, c.vy, 0.02f * std::abs(lift) + 0.5f);
        EXPECT_NEAR(after.vxPx - before.vxPx, 0.0f, 0.5f) << "no push sideways";
    }
}

TEST(RollingStage, EveryRollingScreenStartsTheFamilysMusic) {
    // However the screen was reached, its first frame has the family's music playing.
    GameHarness h;
    for (int form : {int{FORM_ROLLING_MENU}, int{FORM_ROLLING_TUTORIAL}, ScreenNamed("rolling-1"), ScreenNamed("rolling-2"),
                     ScreenNamed("rolling-3"), ScreenNamed("rolling-versus")}) {
        SCOPED_TRACE(ScreenRowOf(form).name);
        h.GoTo(FORM_ROLLING_MENU);
        h.Frames(1);
        h.Tap(KEY_BACK);  // back to the main menu, which stops the music
        ASSERT_FALSE(audio_test::State(kMusicPath).playing);
        h.GoTo(form);
        h.Frames(1);
        EXPECT_TRUE(audio_test::State(kMusicPath).playing);
    }
}

// The versus stage's balls sit side by side at y = 200 with open sides above the
// bumpers, so a test shove carries either ball off the screen in one step.
class RollingOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(ScreenNamed("rolling-versus"));
        h.Frames(1);
        clearStarts = SoundStarts(kClearSoundPath);
        outStarts = SoundStarts(kOutSoundPath);
    }
    RollingGame_VS& Stage() { return h.FormAs<RollingGame_VS>(ScreenNamed("rolling-versus")); }
    void ShovePlayerOff() { ShoveSideways(h, Stage().playerBallId, 550); }
    void ShoveRivalOff() { ShoveSideways(h, Stage().rivalBallId, -550); }
    int ClearSounds() const { return SoundStarts(kClearSoundPath) - clearStarts; }
    int OutSounds() const { return SoundStarts(kOutSoundPath) - outStarts; }

    GameHarness h;
    int clearStarts = 0;
    int outStarts = 0;
};

TEST_F(RollingOutcome, RivalOffFirstWinsWithOneClearSound) {
    ShoveRivalOff();
    h.Frames(1);
    EXPECT_TRUE(Stage().decided);
    EXPECT_TRUE(Stage().cleared);
    EXPECT_FALSE(Stage().playerOut);

    // The player falling after the win changes nothing that shows: still cleared, no second sound.
    ShovePlayerOff();
    h.Frames(30);
    EXPECT_TRUE(Stage().playerOut);
    EXPECT_TRUE(Stage().cleared);
    EXPECT_EQ(ClearSounds(), 1);
    EXPECT_EQ(OutSounds(), 0);
}

TEST_F(RollingOutcome, PlayerOffFirstLosesAndTheRivalFollowingDoesNotClear) {
    ShovePlayerOff();
    h.Frames(1);
    EXPECT_TRUE(Stage().decided);
    EXPECT_TRUE(Stage().playerOut);
    ShoveRivalOff();
    h.Frames(30);
    EXPECT_FALSE(Stage().cleared);
    EXPECT_EQ(OutSounds(), 1);
    EXPECT_EQ(ClearSounds(), 0);
}

TEST_F(RollingOutcome, BothOffInOneFrameLoses) {
    ShovePlayerOff();
    ShoveRivalOff();
    h.Frames(1);
    EXPECT_TRUE(h.World().IsBodyOffScreen(Stage().playerBallId));
    EXPECT_TRUE(h.World().IsBodyOffScreen(Stage().rivalBallId));
    EXPECT_TRUE(Stage().playerOut);
    EXPECT_FALSE(Stage().cleared);
    h.Frames(10);
    EXPECT_EQ(OutSounds(), 1);
    EXPECT_EQ(ClearSounds(), 0);
}

TEST_F(RollingOutcome, AfterTheDecisionControlsStopButBodiesMoveOn) {
    ShoveRivalOff();
    h.Frames(1);
    ASSERT_TRUE(Stage().decided);
    const int player = Stage().playerBallId;
    const float yAtDecision = h.Body(player).yPx;
    h.Frames(90);
    EXPECT_GT(h.Body(player).yPx, yAtDecision + 200) << "the player's ball still falls to the floor";
    EXPECT_EQ(CountKicks(h, player, 20, TapKey(h, KEY_RIGHT, 5, 4),
                         &BodySnapshot::angularVelocity, 5.0f),
              0);
    EXPECT_EQ(CountKicks(h, player, 20, TapKey(h, KEY_UP, 5, 4), &BodySnapshot::vyPx, -200.0f),
              0);
}

TEST_F(RollingOutcome, EnterRetriesFromTheStartAndTheSoundCanPlayAgain) {
    ShovePlayerOff();
    h.Frames(20);
    ASSERT_EQ(OutSounds(), 1);

    h.Press(KEY_RETURN);
    h.Frames(1);
    EXPECT_EQ(h.Current(), ScreenNamed("rolling-versus"));
    EXPECT_EQ(h.BodiesBesidesGround(), 0) << "the attempt's bodies go at once";
    EXPECT_FALSE(Stage().built);
    EXPECT_FALSE(Stage().decided);
    EXPECT_FALSE(Stage().playerOut);
    EXPECT_FALSE(Stage().resultSoundPlayed);
    EXPECT_EQ(Stage().nextBodyId, 0);
    h.Release(KEY_RETURN);
    h.Frames(1);
    EXPECT_EQ(h.BodiesBesidesGround(), 6);
    EXPECT_NEAR(h.Body(Stage().playerBallId).xPx, 500, 0.5f);
    EXPECT_NEAR(h.Body(Stage().playerBallId).yPx, 200, 0.5f);

    ShovePlayerOff();
    h.Frames(5);
    EXPECT_EQ(OutSounds(), 2);
}

TEST(RollingStage, BackSpaceLeavesForTheLevelSelectAndWinsOverEnter) {
    for (bool withEnter : {false, true}) {
        SCOPED_TRACE(withEnter ? "BackSpace with Enter" : "BackSpace alone");
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-3"));
        h.Frames(30);
        h.Press(KEY_BACK);
        if (withEnter) h.Press(KEY_RETURN);
        h.Frames(1);
        EXPECT_EQ(h.Current(), FORM_ROLLING_MENU);
        EXPECT_EQ(h.BodiesBesidesGround(), 0);
        EXPECT_EQ(h.World().JointCount(), 0) << "the hinge goes with its bodies";
        EXPECT_FALSE(h.FormAs<RollingGame>(ScreenNamed("rolling-3")).built);
        h.Release(KEY_BACK);
        h.Release(KEY_RETURN);
        h.Frames(1);
        EXPECT_EQ(h.Current(), FORM_ROLLING_MENU) << "a held BackSpace does not leave the menu too";
        EXPECT_EQ(h.BodiesBesidesGround(), 4) << "only the level-select's scene";
    }
}

TEST(RollingStage, LevelTwoRodKeepsItsLengthAndTheDummyAloneDecidesNothing) {
    GameHarness h;
    h.GoTo(ScreenNamed("rolling-2"));
    h.Frames(1);
    auto& stage = h.FormAs<RollingGame_Level2>(ScreenNamed("rolling-2"));
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 20 == 0) h.Press(frame % 40 == 0 ? KEY_LEFT : KEY_UP);
        if (frame % 20 == 1) { h.Release(KEY_LEFT); h.Release(KEY_UP); }
        h.Frames(1);
        const BodySnapshot rival = h.Body(stage.rivalBallId);
        const BodySnapshot dummy = h.Body(stage.dummyBallId);
        const float length = std::hypot(rival.xPx - dummy.xPx, rival.yPx - dummy.yPx);
        ASSERT_NEAR(length, 500.0f, 3.0f) << "frame " << frame;
    }

    // Without the rival in the world nothing can clear; the dummy leaving must not either.
    h.World().RemoveBody(stage.rivalBallId);
    ShoveSideways(h, stage.dummyBallId, 600);
    h.Frames(3);
    ASSERT_TRUE(h.World().IsBodyOffScreen(stage.dummyBallId));
    EXPECT_FALSE(stage.cleared);
    EXPECT_FALSE(stage.decided);
}

TEST(RollingStage, LevelThreePlankTurnsAboutItsPivot) {
    GameHarness h;
    h.GoTo(ScreenNamed("rolling-3"));
    h.Frames(1);
    const int plank = h.FormAs<RollingGame_Level3>(ScreenNamed("rolling-3")).plankId;
    float largestTilt = 0;
    for (int frame = 0; frame < 180; ++frame) {
        h.Frames(1);
        const BodySnapshot s = h.Body(plank);
        // The hinge gives a little under the landing balls, never more.
        ASSERT_NEAR(s.xPx, 450.0f, 4.0f) << "frame " << frame;
        ASSERT_NEAR(s.yPx, 300.0f, 4.0f) << "frame " << frame;
        largestTilt = std::max(largestTilt, s.angleRad);
    }
    // The heavy player lands on the right arm: the plank turns clockwise onto its stopper.
    EXPECT_GT(largestTilt, 0.1f);
    EXPECT_LT(largestTilt, 0.6f) << "the stoppers limit the tilt";
}

}  // namespace

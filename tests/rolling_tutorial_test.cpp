// The rolling tutorial through the real frame loop: its practice scene, the pages
// on which the controls work, the red hint and the way out.
#include <gtest/gtest.h>

#include "games/rolling/RollingGame_Tutorial.h"
#include "tests/support/RollingFixture.h"

using namespace rolling_test;

namespace {

class RollingTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(FORM_ROLLING_TUTORIAL);
        h.Frames(60);  // built, and the player's ball has come to rest on the floor
    }
    RollingGame_Tutorial& Tutorial() {
        return h.FormAs<RollingGame_Tutorial>(FORM_ROLLING_TUTORIAL);
    }
    // Taps Right and tells whether the player's ball got a spin kick from it.
    bool RightActs() {
        return CountKicks(h, Tutorial().playerBallId, 6, TapKey(h, KEY_RIGHT, 1, 6),
                          &BodySnapshot::angularVelocity, 10.0f) == 1;
    }
    void NextPage() { h.Tap(KEY_SPACE); }

    // Pixels of pure-looking red in the hint's place.
    int RedPixelsAtHint() {
        int red = 0;
        for (int y = 550; y < 580; ++y) {
            for (int x = 700; x < 860; ++x) {
                const std::uint32_t p = kit_test::ReadScreenPixel(x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                if (r > 200 && g < 60 && b < 60) ++red;
            }
        }
        return red;
    }

    GameHarness h;
};

TEST_F(RollingTutorialTest, PracticeSceneIsAClosedBoxWithTheTwoBalls) {
    EXPECT_EQ(h.BodiesBesidesGround(), 7);
    EXPECT_EQ(Tutorial().rivalBallId, 5);
    EXPECT_EQ(Tutorial().playerBallId, 6);
    EXPECT_NEAR(h.Body(5).mass, BallMass(kBallRadius, 5), BallMass(kBallRadius, 5) * 0.01f);
    EXPECT_NEAR(h.Body(6).mass, BallMass(kBallRadius, 8), BallMass(kBallRadius, 8) * 0.01f);
    // The rival sat on its ledge, the player on the floor: both still inside the box.
    EXPECT_NEAR(h.Body(5).yPx, 250, 3);
    EXPECT_NEAR(h.Body(6).yPx, 480, 3);
    // Neither Enter nor BackSpace does anything here.
    h.Tap(KEY_RETURN);
    h.Tap(KEY_BACK);
    EXPECT_EQ(h.Current(), FORM_ROLLING_TUTORIAL);
    EXPECT_EQ(h.BodiesBesidesGround(), 7);
}

TEST_F(RollingTutorialTest, ControlsWorkOnPagesTwoToFourOnly) {
    for (int page = 0; page <= 5; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_EQ(Tutorial().tutorialStep, page);
        EXPECT_EQ(RightActs(), page >= 2 && page <= 4);
        if (page < 5) NextPage();
    }
}

TEST_F(RollingTutorialTest, ControlsFollowThePageTurnOfTheirOwnFrame) {
    // Space and Right in one frame: the controls are read before the page turns, so
    // the turn to page 2 comes too late for this press and the turn to page 5 not yet.
    const int player = Tutorial().playerBallId;
    auto pressBoth = [&](int i) {
        if (i == 0) { h.Press(KEY_SPACE); h.Press(KEY_RIGHT); }
        if (i == 1) { h.Release(KEY_SPACE); h.Release(KEY_RIGHT); }
    };
    NextPage();  // page 1
    EXPECT_EQ(CountKicks(h, player, 6, pressBoth, &BodySnapshot::angularVelocity, 10.0f), 0);
    ASSERT_EQ(Tutorial().tutorialStep, 2);
    NextPage();
    NextPage();  // page 4
    EXPECT_EQ(CountKicks(h, player, 6, pressBoth, &BodySnapshot::angularVelocity, 10.0f), 1);
    ASSERT_EQ(Tutorial().tutorialStep, 5);
    EXPECT_FALSE(Tutorial().controlsEnabled);
}

TEST_F(RollingTutorialTest, HeldSpaceTurnsOnePage) {
    h.Press(KEY_SPACE);
    h.Frames(20);
    h.Release(KEY_SPACE);
    h.Frames(1);
    EXPECT_EQ(Tutorial().tutorialStep, 1);
}

TEST_F(RollingTutorialTest, RedHintShowsOnThePlayablePages) {
    if (!kit_test::HasFont()) GTEST_SKIP() << "no font: no text to look at";
    // Compared with page 0, so that whatever red the background has there cancels out.
    int baseline = 0;
    for (int page = 0; page <= 5; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_EQ(Tutorial().tutorialStep, page);
        h.Frames(1);
        const int red = RedPixelsAtHint();
        if (page == 0) baseline = red;
        const bool playable = page >= 2 && page <= 4;
        if (playable) EXPECT_GT(red, baseline + 20);
        else EXPECT_EQ(red, baseline);
        if (page < 5) NextPage();
    }
}

TEST_F(RollingTutorialTest, LastSpaceLeavesForTheLevelSelectAndTheNextVisitStartsAfresh) {
    for (int i = 0; i < 5; ++i) NextPage();
    ASSERT_EQ(Tutorial().tutorialStep, 5);
    h.Press(KEY_SPACE);
    h.Frames(1);  // page 6: the blind plays in this frame's draw
    EXPECT_EQ(Tutorial().tutorialStep, 6);
    EXPECT_EQ(h.Current(), FORM_ROLLING_TUTORIAL);
    h.Frames(1);
    h.Release(KEY_SPACE);
    EXPECT_EQ(h.Current(), FORM_ROLLING_MENU);
    EXPECT_EQ(h.BodiesBesidesGround(), 0);
    EXPECT_EQ(Tutorial().tutorialStep, 0);
    EXPECT_EQ(Tutorial().nextBodyId, 0);
    EXPECT_FALSE(Tutorial().built);
    EXPECT_FALSE(Tutorial().controlsEnabled);
    EXPECT_TRUE(audio_test::State(kMusicPath).playing) << "the family's music plays on";

    h.Frames(1);  // the level-select builds its own scene
    h.Press(KEY_T);
    h.Frames(1);
    h.Release(KEY_T);
    h.Frames(1);
    EXPECT_EQ(h.Current(), FORM_ROLLING_TUTORIAL);
    EXPECT_EQ(Tutorial().tutorialStep, 0);
    EXPECT_EQ(h.BodiesBesidesGround(), 7);
}

}  // namespace

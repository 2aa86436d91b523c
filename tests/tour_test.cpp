// A whole visit of the game through the real frame loop: every screen is entered
// the way a player enters it, played once, and left again. After every return to
// the main menu nothing of the last game may be left in the shared world, the
// gravity is what that game leaves behind, and only the menu's music plays.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/LevelKeys.h"
#include "games/breaker/BreakerGame.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/freespace/Sandbox.h"
#include "screens/ScreenTable.h"
#include "tests/support/GameHarness.h"

namespace {

const std::string kMenuMusic = "sound\\Mmeny\\loop1.mp3";
const std::string kFamilyMusic[] = {"sound\\game1\\lo_017.mp3", "sound\\game2\\lo_040.mp3",
                                    "sound\\game3\\lo_044.mp3", "sound\\game4\\lo_029.mp3"};

class Tour : public ::testing::Test {
protected:
    GameHarness h{2024};

    bool ReachScreen(int formId, int maxFrames = 200) { return h.ReachScreen(formId, maxFrames); }
    void HoldUntilScreen(int key, int formId) { EXPECT_TRUE(h.HoldUntilScreen(key, formId)); }
    void Tap(int key) { h.Tap(key, 1); }

    void ExpectBackAtMainMenu(float gravityY, const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(ReachScreen(FORM_MAIN_MENU, 300));
        h.Frames(1);
        // The menu has built its twenty bodies (ids 1 to 20); anything more was left behind.
        EXPECT_EQ(h.BodiesBesidesGround(), 20) << "bodies left behind";
        float gx = 0, gy = 0;
        h.World().GetGravity(&gx, &gy);
        EXPECT_FLOAT_EQ(gx, 0.0f);
        EXPECT_FLOAT_EQ(gy, gravityY);
        EXPECT_TRUE(audio_test::State(kMenuMusic).playing);
        for (const std::string& family : kFamilyMusic) {
            EXPECT_FALSE(audio_test::State(family).playing) << family;
        }
    }
    // Enters each of the family's levels from its level-select in key order, plays it
    // with play(screen), and goes back to the level-select.
    template <class Play>
    void PlayEveryLevel(Family family, int select, Play play) {
        const std::vector<int> levels = ScreensOf(family, ScreenKind::Level);
        const std::span<const int> keys = LevelKeysFor(levels.size());
        ASSERT_EQ(keys.size(), levels.size()) << "a level no key leads to";
        for (std::size_t level = 0; level < levels.size(); ++level) {
            SCOPED_TRACE(level + 1);
            HoldUntilScreen(keys[level], levels[level]);
            play(levels[level]);
            Tap(KEY_BACK);
            ASSERT_TRUE(ReachScreen(select, 5));
        }
    }
    void ChooseOnMainMenu(int x, int y, int formId) {
        h.Frames(5);
        h.Click(x, y);
        ASSERT_TRUE(ReachScreen(formId, 100));
        EXPECT_EQ(h.BodiesBesidesGround(), 0) << "the menu left bodies behind";
        h.Frames(1);
    }
};


TEST_F(Tour, EveryScreenOnceAndBackWithNothingLeftBehind) {
    // Opening demo: let it rain for a while, then Enter.
    h.Frames(120);
    EXPECT_GT(h.BodiesBesidesGround(), 4);
    Tap(KEY_RETURN);
    ExpectBackAtMainMenu(9.8f, "opening demo");

    // Demolition: tutorial, then one throw in every level.
    ChooseOnMainMenu(200, 200, FORM_BREAKER_MENU);
    EXPECT_TRUE(audio_test::State(kFamilyMusic[0]).playing);
    HoldUntilScreen(KEY_T, FORM_BREAKER_TUTORIAL);
    for (int i = 0; i < 3; ++i) Tap(KEY_SPACE);
    h.Frames(30);
    const PixelPoint ball = h.World().GetBodyPosition(BreakerGame_Tutorial::kBallId);
    h.MoveMouse(ball.x - 50, ball.y);
    h.Frames(3);
    h.Click(ball.x - 150, ball.y - 20);
    h.Frames(30);
    Tap(KEY_SPACE);
    Tap(KEY_SPACE);
    ASSERT_TRUE(ReachScreen(FORM_BREAKER_MENU, 10));
    PlayEveryLevel(Family::Demolition, FORM_BREAKER_MENU, [&](int level) {
        h.Frames(90);  // the ball settles on its stand
        const PixelPoint p = h.World().GetBodyPosition(h.FormAs<BreakerGame>(level).wreckingBallId);
        ASSERT_NE(p.x, kNotFound);
        h.Click(p.x - 180, p.y - 40);
        EXPECT_TRUE(h.RunUntil([&] { return h.FormAs<BreakerGame>(h.Current()).resultShown; }, 3000))
            << "no result after the throw";
    });
    Tap(KEY_BACK);
    ExpectBackAtMainMenu(9.8f, "demolition");

    // Rolling: tutorial pages, then every stage with a few moves.
    ChooseOnMainMenu(700, 200, FORM_ROLLING_MENU);
    EXPECT_TRUE(audio_test::State(kFamilyMusic[1]).playing);
    HoldUntilScreen(KEY_T, FORM_ROLLING_TUTORIAL);
    for (int page = 0; page < 6; ++page) {
        Tap(KEY_SPACE);
        if (page == 2) {
            Tap(KEY_RIGHT);
            Tap(KEY_UP);
        }
    }
    ASSERT_TRUE(ReachScreen(FORM_ROLLING_MENU, 10));
    PlayEveryLevel(Family::Rolling, FORM_ROLLING_MENU, [&](int) {
        for (int i = 0; i < 20; ++i) {
            Tap(i % 3 == 0 ? KEY_UP : KEY_LEFT);
            h.Frames(5);
        }
        Tap(KEY_RETURN);  // a retry rebuilds the stage
        h.Frames(10);
    });
    Tap(KEY_BACK);
    ExpectBackAtMainMenu(9.8f, "rolling");

    // Weightlessness: gravity goes off inside the family and comes back as 9.
    ChooseOnMainMenu(200, 470, FORM_WEIGHTLESS_MENU);
    float gx = 1, gy = 1;
    h.World().GetGravity(&gx, &gy);
    EXPECT_FLOAT_EQ(gy, 0.0f);
    HoldUntilScreen(KEY_T, FORM_WEIGHTLESS_TUTORIAL);
    Tap(KEY_SPACE);
    Tap(KEY_SPACE);
    h.Press(KEY_RIGHT);  // page 2 turns with an arrow key
    h.Frames(10);
    h.Release(KEY_RIGHT);
    for (int page = 3; page <= 8; ++page) Tap(KEY_SPACE);
    ASSERT_TRUE(ReachScreen(FORM_WEIGHTLESS_MENU, 10));
    PlayEveryLevel(Family::Weightlessness, FORM_WEIGHTLESS_MENU, [&](int) {
        h.Press(KEY_UP);
        h.Frames(120);
        h.Release(KEY_UP);
        h.Frames(60);
    });
    h.World().GetGravity(&gx, &gy);
    EXPECT_FLOAT_EQ(gy, 0.0f) << "back at the level-select, still weightless";
    Tap(KEY_BACK);
    ExpectBackAtMainMenu(9.0f, "weightlessness");

    // Sandbox: close the panel, place things, blow them up, switch gravity off and leave.
    ChooseOnMainMenu(700, 470, FORM_FREE_SPACE);
    Tap(KEY_SPACE);
    // Every placing action up to the explosion, one each.
    for (int i = 0; i < Sandbox::EXPLOSION; ++i) {
        h.Click(150 + 90 * i, 200);
        h.Frames(10);
        h.Click(450, 300, MOUSE_RIGHT);
    }
    h.Frames(30);
    h.Click(450, 450);  // the explosion
    h.Frames(30);
    for (int i = Sandbox::EXPLOSION; i < Sandbox::GRAVITY; ++i) h.Click(450, 300, MOUSE_RIGHT);
    h.Click(450, 300);  // gravity off
    h.Frames(30);
    h.World().GetGravity(&gx, &gy);
    EXPECT_FLOAT_EQ(gy, 0.0f);
    Tap(KEY_BACK);
    ExpectBackAtMainMenu(9.0f, "sandbox");

    // Esc ends the program from the menu.
    h.Press(KEY_ESCAPE);
    EXPECT_FALSE(h.Frames(2));
}

}  // namespace

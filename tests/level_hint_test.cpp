// A level's hint, as the player meets it: nothing for the first two failed tries of
// a visit, the plan in one line under the keys from the third on; a win is no
// failure, and going back to the level-select starts a new visit. Every hint in
// the table names a level and fits the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/Progress.h"
#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_Level2.h"
#include "games/shared/AssistTexts.h"
#include "kit/KitTesting.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RollingFixture.h"

namespace {

constexpr int kHelpBottom = 40 + 25;  // the second line of keys, at 40 in 25-px text

const char* HintOf(const char* levelName) {
    for (const LevelHint& hint : kLevelHints) {
        if (std::strcmp(hint.level, levelName) == 0) return hint.text;
    }
    return nullptr;
}

// How a try at rolling level 2 ends.
enum class Ending {
    Retry,      // Enter mid-try
    Lost,       // the player's ball leaves the screen: あうと shows (the try goes on showing it)
    Won,        // the rival dragged off the screen, then Enter
    Leave,      // BackSpace to the level-select and F2 back in
};

class HintAtRollingTwo : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(ScreenNamed("rolling-2"));
        h.Frames(1);
    }
    RollingGame_Level2& Stage() { return h.FormAs<RollingGame_Level2>(ScreenNamed("rolling-2")); }
    bool HintShows() { return DrawFrames(h).HasText(HintOf("rolling-2")); }

    // Ends the current try as the player would, then runs into the next one (after
    // a loss the plate stays up until the next ending).
    void End(Ending ending) {
        switch (ending) {
            case Ending::Retry: h.Tap(KEY_RETURN); break;
            case Ending::Lost:
                rolling_test::ShoveSideways(h, Stage().playerBallId, 900);
                ASSERT_TRUE(h.RunUntil([&] { return Stage().decided; }, 120));
                ASSERT_TRUE(Stage().playerOut);
                break;
            case Ending::Won:
                WinByThePlan();
                ASSERT_TRUE(Stage().cleared);
                h.Tap(KEY_RETURN);
                break;
            case Ending::Leave:
                h.Tap(KEY_BACK);
                ASSERT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 5));
                h.Frames(2);
                h.Tap(KEY_F2, 2);
                ASSERT_TRUE(h.ReachScreen(ScreenNamed("rolling-2"), 5));
                h.Frames(1);
                break;
        }
        h.Frames(2);
    }

    // The level's own plan, by pushes on the dummy as a player's ball would give
    // them (see rolling_level2_test.cpp): to the wall, far right, back to the wall.
    void WinByThePlan() {
        auto moveDummy = [&](int x, int y, int frames) {
            for (int i = 0; i < frames && !Stage().decided; ++i) {
                const BodySnapshot dummy = h.Body(Stage().dummyBallId);
                const float fx = std::clamp((x - dummy.xPx) * 0.02f - dummy.vxPx * 0.004f, -3.0f, 3.0f);
                const float fy = std::clamp((y - dummy.yPx) * 0.02f - dummy.vyPx * 0.004f, -3.0f, 3.0f);
                h.World().PushBody(Stage().dummyBallId, fx, fy, 0.0f);
                h.Frames(1);
            }
        };
        moveDummy(700, 115, 120);
        moveDummy(700, 490, 180);
        moveDummy(540, 490, 240);
        moveDummy(760, 490, 300);
        moveDummy(505, 490, 400);
    }

    GameHarness h;
};

TEST_F(HintAtRollingTwo, ShowsFromTheThirdFailedTryOfAVisitAndNotBefore) {
    struct Case {
        const char* name;
        std::vector<Ending> endings;
        bool hintAfter;
    };
    const Case cases[] = {
        {"two retries", {Ending::Retry, Ending::Retry}, false},
        {"three retries", {Ending::Retry, Ending::Retry, Ending::Retry}, true},
        // A loss on show is the failure; the retry after it ends the same try.
        {"two losses, each retried", {Ending::Lost, Ending::Retry, Ending::Lost, Ending::Retry}, false},
        {"a third loss on show", {Ending::Lost, Ending::Retry, Ending::Lost, Ending::Retry, Ending::Lost}, true},
        {"a loss and two retries", {Ending::Retry, Ending::Lost, Ending::Retry, Ending::Retry}, true},
        {"two failures, then a new visit", {Ending::Retry, Ending::Retry, Ending::Leave}, false},
        {"a new visit starts at none", {Ending::Retry, Ending::Retry, Ending::Leave, Ending::Retry}, false},
        {"and counts to three again",
         {Ending::Retry, Ending::Retry, Ending::Leave, Ending::Retry, Ending::Retry, Ending::Retry},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        End(Ending::Leave);  // a fresh visit
        for (std::size_t i = 0; i < c.endings.size(); ++i) {
            End(c.endings[i]);
            if (i + 1 < c.endings.size() && !c.hintAfter) ASSERT_FALSE(HintShows()) << "after ending " << i;
        }
        EXPECT_EQ(HintShows(), c.hintAfter);
    }
}

TEST_F(HintAtRollingTwo, AWinIsNoFailedTry) {
    End(Ending::Retry);
    End(Ending::Won);
    End(Ending::Retry);
    EXPECT_FALSE(HintShows()) << "two failures and a win";
    End(Ending::Retry);
    EXPECT_TRUE(HintShows()) << "the third failure";
}

// Every row of the table names a level that keeps a record, and its line shows
// whole on that level's screen, under the keys, after three retries.
TEST(LevelHints, EveryHintNamesALevelAndFitsTheScreenUnderTheKeys) {
    GameHarness h;
    ASSERT_TRUE(kit_test::HasFont()) << "no Japanese font: the hint cannot be measured";
    for (const LevelHint& hint : kLevelHints) {
        SCOPED_TRACE(hint.level);
        const KeptLevel* level = nullptr;
        for (const KeptLevel& kept : KeptLevels()) {
            if (kept.name == hint.level) level = &kept;
        }
        ASSERT_NE(level, nullptr) << "no level has this name";
        h.GoTo(level->formId);
        h.Frames(2);
        for (int i = 0; i < 3; ++i) h.Tap(KEY_RETURN);
        h.Frames(2);
        const DrawnFrame frame = DrawFrames(h);
        const kit_test::DrawCall* drawn = frame.Text(hint.text);
        ASSERT_NE(drawn, nullptr) << frame.Dump();
        EXPECT_GE(drawn->y1, kHelpBottom) << "under the keys";

        // Its ink, drawn alone at the screen's left edge in the same size.
        SetClearColor(255, 255, 255);
        ClearScreen();
        SetTextSize(drawn->size);
        DrawTextFormatted(0, drawn->y1, 0, "%s", hint.text);
        const std::vector<std::uint32_t> screen = kit_test::ReadScreen();
        int right = -1, bottom = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (screen[y * kScreenWidth + x] == 0xFFFFFF) continue;
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_LT(drawn->x1 + right, kScreenWidth - 5) << "the line runs off the screen";
        EXPECT_LT(bottom, kScreenHeight);
        h.Tap(KEY_BACK);
        h.Frames(2);
    }
}

}  // namespace

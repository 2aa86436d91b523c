// What every family's level-select has in common, checked once over a table of the
// three families: the six help lines and the speed line in the family's text colour, the keys leading
// where their lines say, and a blind only on the way back to the main menu.
#include <gtest/gtest.h>

#include <cstdlib>

#include <span>
#include <string>
#include <vector>

#include "app/LevelKeys.h"
#include "app/Progress.h"
#include "app/ScreenRow.h"
#include "games/shared/LevelFile.h"
#include "games/shared/LevelSelect.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
const std::string kMainMenuBackground = "picture\\menu\\menu_back.bmp";

struct FamilySelect {
    const char* name;
    int select;
    int textColour;
    // Where each key leads; rolling's F4 is the versus stage.
    int tutorial, level1, level2, level3, level4;
};

const FamilySelect kFamilies[] = {
    {"demolition", FORM_BREAKER_MENU, kWhite, FORM_BREAKER_TUTORIAL, ScreenNamed("demolition-1"), ScreenNamed("demolition-2"),
     ScreenNamed("demolition-3"), ScreenNamed("demolition-4")},
    {"rolling", FORM_ROLLING_MENU, kBlack, FORM_ROLLING_TUTORIAL, ScreenNamed("rolling-1"), ScreenNamed("rolling-2"),
     ScreenNamed("rolling-3"), ScreenNamed("rolling-versus")},
    {"weightlessness", FORM_WEIGHTLESS_MENU, kWhite, FORM_WEIGHTLESS_TUTORIAL, ScreenNamed("weightlessness-1"),
     ScreenNamed("weightlessness-2"), ScreenNamed("weightlessness-3"), ScreenNamed("weightlessness-4")},
};

TEST(LevelSelect, EveryFamilyNamesItsKeysInItsOwnColour) {
    for (const FamilySelect& family : kFamilies) {
        SCOPED_TRACE(family.name);
        GameHarness h;
        h.GoTo(family.select);
        const DrawnFrame frame = DrawFrames(h, 2);
        const int c = family.textColour;
        std::vector<SeenText> expected = {
            {"Tキー:チュートリアル", 80, 40, c, 25},   {"BackSpaceキー:メニュー", 450, 40, c, 25},
            {"F1キー:レベル1", 100, 80, c, 25},        {"F2キー:レベル2", 400, 80, c, 25},
            {"F3キー:レベル3", 100, 120, c, 25},       {"F4キー:レベル4", 400, 120, c, 25},
        };
        // A level past the four (a data folder may hold more) by its file's title.
        const std::vector<int> levels = ScreensOf(ScreenRowOf(family.select).family, ScreenKind::Level);
        for (std::size_t i = 4; i < levels.size(); ++i) {
            const MarkPlace at = FileLinePlace(i - 4, kSpeedLinePlace.y);
            const std::string* title = level_file::ShownTitleOf(levels[i]);
            expected.push_back({"F" + std::to_string(i + 1) + ":" + (title ? *title : ScreenRowOf(levels[i]).name), at.x,
                                at.y, c, 25});
        }
        expected.push_back({"スペースキー:はやさ 100％", 100, SpeedLineRow(levels.size()), c, 25});
        EXPECT_TRUE(DrewExactlyTexts(frame, family.name, expected));
    }
}

// Each key leaves in the frame it is pressed, for the screen its line names; only
// BackSpace, the way out of the family, captures the screen and lets the blind
// uncover the main menu's background.
TEST(LevelSelect, KeysLeadWhereTheirLinesSayAndOnlyTheWayBackShowsABlind) {
    for (const FamilySelect& family : kFamilies) {
        const struct {
            int key;
            int next;
        } choices[] = {
            {KEY_T, family.tutorial}, {KEY_F1, family.level1}, {KEY_F2, family.level2},
            {KEY_F3, family.level3},  {KEY_F4, family.level4}, {KEY_BACK, FORM_MAIN_MENU},
        };
        for (const auto& choice : choices) {
            SCOPED_TRACE(std::string(family.name) + ", key " + std::to_string(choice.key));
            GameHarness h;
            h.GoTo(family.select);
            h.Frames(2);
            h.Press(choice.key);
            const DrawnFrame frame = DrawFrames(h);
            h.Release(choice.key);
            EXPECT_EQ(h.Current(), choice.next);
            if (choice.next == FORM_MAIN_MENU) {
                EXPECT_EQ(BlindTarget(frame), kMainMenuBackground) << frame.Dump();
            } else {
                EXPECT_TRUE(frame.OfKind(kit_test::DrawKind::Capture).empty()) << frame.Dump();
            }
        }
    }
}

// A family's levels are on the level keys in order, as many as there are keys: a
// level past the last key waits for one (a list of nine levels, one more than
// the game has keys for).
TEST(LevelSelect, AFamilyOffersAKeyPerLevelAsFarAsThereAreKeys) {
    const struct {
        std::size_t levels;
        std::vector<int> keys;
    } cases[] = {
        {0, {}},
        {1, {KEY_F1}},
        {3, {KEY_F1, KEY_F2, KEY_F3}},
        {4, {KEY_F1, KEY_F2, KEY_F3, KEY_F4}},
        {5, {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5}},
        {8, {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8}},
        {9, {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const std::span<const int> keys = LevelKeysFor(c.levels);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), c.keys);
    }
}

// A family with more levels than its four help lines: each level past them is a line
// made from its file ("F5:title"), under the help, marked once done, and the speed
// line moves down under those rows. Runs where a family has a fifth level
// (tests/fifth_level.sh).
TEST(LevelSelect, ALevelPastTheFamilysHelpLinesIsShownByItsTitleWithItsMark) {
    GameHarness h;
    bool anyFamily = false;
    for (const Family family : {Family::Demolition, Family::Rolling, Family::Weightlessness}) {
        const std::vector<int> levels = ScreensOf(family, ScreenKind::Level);
        if (levels.size() <= std::size(kLevelMarkPlaces)) continue;
        anyFamily = true;
        const int select = ScreensOf(family, ScreenKind::LevelSelect).front();
        SCOPED_TRACE(select);
        const int fifth = levels[4];
        const std::string line = "F5:" + *level_file::ShownTitleOf(fifth);
        h.GoTo(select);
        const DrawnFrame before = DrawFrames(h, 2);
        const auto* drawn = before.Text(line);
        ASSERT_NE(drawn, nullptr) << before.Dump();
        EXPECT_EQ(drawn->x1, kFileLineColumns[0]);
        EXPECT_EQ(drawn->y1, kSpeedLinePlace.y) << "the first row under the help";
        char speed[64];
        std::snprintf(speed, sizeof speed, kSpeedHelpFormat, kFullSpeed);
        const int rows = static_cast<int>(levels.size() - 4 + 1) / 2;
        ASSERT_NE(before.Text(speed), nullptr);
        EXPECT_EQ(before.Text(speed)->y1, kSpeedLinePlace.y + rows * kFileLineRowHeight);
        // Done once, the level's mark shows just before its line.
        PlayerProgress& kept = *h.App().Form(select).progress;
        if (family == Family::Demolition) kept.OfferScore(fifth, 55);
        else kept.MarkCleared(fifth);
        const DrawnFrame after = DrawFrames(h);
        bool markBeforeLine = false;
        for (const auto& call : after.ShownPictures())
            markBeforeLine |= call.y1 == drawn->y1 + 2 && call.x2 <= drawn->x1 && call.x1 >= drawn->x1 - 40;
        EXPECT_TRUE(markBeforeLine) << after.Dump();
    }
    // tests/fifth_level.sh runs this where demolition has a fifth level file.
    if (std::getenv("GAME_EXPECT_FIFTH_LEVEL")) EXPECT_TRUE(anyFamily) << "the data folder was to hold a fifth level";
    if (!anyFamily) GTEST_SKIP() << "no family has more than four levels here";
}

}  // namespace

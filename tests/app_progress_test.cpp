// Settings and progress kept between runs, as the player sees them: mute and
// fullscreen come back, a clear puts a mark beside its level on the level-select,
// a demolition score stands beside its level and a beaten best is cheered on the
// plate. Pausing saves nothing, a replay keeps nothing, and forgetting clears the
// levels but not the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgressFile.h"
#include "games/breaker/BreakerGame.h"
#include "games/rolling/RollingGame.h"
#include "games/shared/LevelSelect.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RollingFixture.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kNewBest = "しんきろく！";

struct Family {
    int levelSelect;
    const char* mark;
    int levels[4];  // on F1 to F4
};
const Family kFamilies[] = {
    {FORM_BREAKER_MENU, "picture\\game1\\mark.bmp",
     {ScreenNamed("demolition-1"), ScreenNamed("demolition-2"), ScreenNamed("demolition-3"), ScreenNamed("demolition-4")}},
    {FORM_ROLLING_MENU, "picture\\game2\\mark.bmp",
     {ScreenNamed("rolling-1"), ScreenNamed("rolling-2"), ScreenNamed("rolling-3"), ScreenNamed("rolling-versus")}},
    {FORM_WEIGHTLESS_MENU, "picture\\game3\\mark.bmp",
     {ScreenNamed("weightlessness-1"), ScreenNamed("weightlessness-2"), ScreenNamed("weightlessness-3"), ScreenNamed("weightlessness-4")}},
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeptProgress : public ::testing::Test {
public:
    void SetUp() override {
        folder = fs::path(std::getenv(kSaveFolderVariable)) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
    }
    fs::path File() const { return folder / ProgressFile::kFileName; }
    void Keep(GameHarness& h, bool forget = false) {
        h.App().KeepProgressIn(std::make_unique<ProgressFile>(folder), forget);
    }
    void Write(const PlayerProgress& progress) { ASSERT_TRUE(ProgressFile(folder).Save(progress)); }
    // The level-select as a player reaches it, a few frames in.
    DrawnFrame LevelSelect(GameHarness& h, int formId) {
        h.GoTo(formId);
        h.Frames(3);
        return DrawFrames(h);
    }
    fs::path folder;
};

TEST_F(KeptProgress, MuteAndFullscreenComeBackAfterARestartAndPausingSavesNothing) {
    kit_test::SetPacing(false);
    {
        GameApp app(MakeScreens());
        app.KeepProgressIn(std::make_unique<ProgressFile>(folder), false);
        ASSERT_EQ(app.Start(), 0);
        app.RunFrame();
        kit_test::TapWindowKey(kit_test::WindowKey::P);
        for (int i = 0; i < 10; ++i) app.RunFrame();
        kit_test::TapWindowKey(kit_test::WindowKey::P);
        for (int i = 0; i < 10; ++i) app.RunFrame();
        EXPECT_FALSE(fs::exists(File())) << "nothing changed, nothing is written";
        kit_test::TapWindowKey(kit_test::WindowKey::M);
        kit_test::TapWindowKey(kit_test::WindowKey::F11);
        app.RunFrame();
        ASSERT_TRUE(kit_test::SoundMuted());
        ASSERT_TRUE(kit_test::IsFullscreen());
        const std::string text = ReadText(File());
        EXPECT_NE(text.find("muted 1\n"), std::string::npos) << text;
        EXPECT_NE(text.find("fullscreen 1\n"), std::string::npos) << text;
        app.Finish();
    }
    GameApp again(MakeScreens());
    again.KeepProgressIn(std::make_unique<ProgressFile>(folder), false);
    ASSERT_EQ(again.Start(), 0);
    again.RunFrame();
    EXPECT_TRUE(kit_test::SoundMuted());
    EXPECT_TRUE(kit_test::IsFullscreen());
    again.Finish();
}

TEST_F(KeptProgress, EveryLevelSelectMarksClearedLevelsAndShowsDemolitionBestsBesideTheirLines) {
    PlayerProgress everything;
    for (const KeptLevel& level : KeptLevels()) {
        everything.MarkCleared(level.formId);
        everything.OfferScore(level.formId, 40 + level.formId);
    }
    Write(everything);
    // What each level-select shows with nothing kept (one game at a time: the kit is one).
    std::vector<DrawnFrame> nothingKept;
    {
        GameHarness fresh;
        for (const Family& family : kFamilies) nothingKept.push_back(LevelSelect(fresh, family.levelSelect));
    }
    GameHarness h;
    Keep(h);
    for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
        const Family& family = kFamilies[f];
        SCOPED_TRACE(family.levelSelect);
        const DrawnFrame& none = nothingKept[f];
        const DrawnFrame all = LevelSelect(h, family.levelSelect);
        EXPECT_TRUE(none.PicturesOf(family.mark).empty()) << "no mark before anything is cleared";
        const auto marks = all.PicturesOf(family.mark);
        const std::size_t levelCount = ScreensOf(ScreenRowOf(family.levelSelect).family, ScreenKind::Level).size();
        ASSERT_EQ(marks.size(), levelCount) << all.Dump();
        for (std::size_t i = 0; i < levelCount; ++i) {
            EXPECT_EQ(marks[i].x1, LevelMarkPlace(i).x);
            EXPECT_EQ(marks[i].y1, LevelMarkPlace(i).y);
            EXPECT_LE(marks[i].x2 - marks[i].x1, 24) << "a small mark";
        }
        // Every text of the screen stays as it was; the scores are added, beside the marks.
        std::vector<std::string> added;
        for (const auto& text : all.Texts()) {
            if (!none.HasText(text.what)) added.push_back(text.what);
        }
        // Beside the marks of the four levels of the help (a level past them has its
        // best in its own line's text).
        const bool scored = family.levelSelect == FORM_BREAKER_MENU;
        EXPECT_EQ(added.size(), scored ? levelCount : 0u);
        for (int i = 0; scored && i < 4; ++i) {
            const std::string best = std::to_string(40 + family.levels[i]) + "％";
            EXPECT_TRUE(DrewTextAt(all, best, kLevelMarkPlaces[i].x + 28, kLevelMarkPlaces[i].y));
        }
        // The other texts stay; a level past the four gains its best after its title.
        for (const auto& text : none.Texts()) {
            bool kept = all.HasText(text.what);
            for (const auto& now : all.Texts()) kept |= scored && now.what.rfind(text.what + " ", 0) == 0;
            EXPECT_TRUE(kept) << text.what;
        }
    }
}

TEST_F(KeptProgress, AClearInPlayIsKeptAndMarkedBesideItsLevel) {
    {
        GameHarness h;
        Keep(h);
        h.GoTo(ScreenNamed("rolling-versus"));
        h.Frames(1);
        auto& stage = h.FormAs<RollingGame>(ScreenNamed("rolling-versus"));
        rolling_test::ShoveSideways(h, stage.rivalBallId, -550);
        h.Frames(1);
        ASSERT_TRUE(stage.cleared);
        h.Frames(1);
        EXPECT_NE(ReadText(File()).find("cleared rolling-versus\n"), std::string::npos) << ReadText(File());
    }
    GameHarness h;
    Keep(h);
    const auto marks = LevelSelect(h, FORM_ROLLING_MENU).PicturesOf("picture\\game2\\mark.bmp");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x1, kLevelMarkPlaces[3].x) << "beside F4, the versus stage";
    EXPECT_EQ(marks[0].y1, kLevelMarkPlaces[3].y);
}

// The recorded throw at demolition level 1 (tests/recorded_games_test.cpp).
int ThrowAtLevelOne(GameHarness& h) {
    h.Frames(60);
    const PixelPoint ball = h.World().GetBodyPosition(h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId);
    h.MoveMouse(ball.x - 150, ball.y - 20);
    h.Frames(10);
    h.Click(ball.x - 150, ball.y - 20);
    h.Frames(900);
    return h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).scorePercent;
}

// A throw at level 1 in a fresh game with what is kept in the folder; what the plate shows.
DrawnFrame ThrowInAFreshGame(KeptProgress* test, int* score) {
    GameHarness h;
    test->Keep(h);
    h.GoTo(ScreenNamed("demolition-1"));
    *score = ThrowAtLevelOne(h);
    return DrawFrames(h);
}

TEST_F(KeptProgress, ABestScoreIsCheeredOnThePlateOnlyWhenItBeatsTheOneKept) {
    int score = 0, again = 0;
    const DrawnFrame first = ThrowInAFreshGame(this, &score);
    ASSERT_GT(score, 0);
    EXPECT_TRUE(first.HasText(std::to_string(score) + "％")) << first.Dump();
    EXPECT_TRUE(DrewTextAt(first, kNewBest, 382, 305)) << "the first score of a level is its best";
    EXPECT_EQ(ProgressFile(folder).Load().BestScore(ScreenNamed("demolition-1")), score);

    // The same throw again is no new best.
    EXPECT_FALSE(ThrowInAFreshGame(this, &again).HasText(kNewBest));
    ASSERT_EQ(again, score);

    // A lower best kept: the same throw beats it.
    PlayerProgress lower;
    lower.OfferScore(ScreenNamed("demolition-1"), score - 1);
    fs::remove_all(folder);
    Write(lower);
    EXPECT_TRUE(ThrowInAFreshGame(this, &again).HasText(kNewBest));

    GameHarness h;
    Keep(h);
    EXPECT_TRUE(LevelSelect(h, FORM_BREAKER_MENU).HasText(std::to_string(score) + "％"));
}

TEST_F(KeptProgress, WatchingAReplayKeepsNothingItClearsOrScores) {
    for (const char* name : {"weightlessness-level1-clear.replay", "demolition-level1-throw.replay"}) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        PlayerProgress before;
        before.MarkCleared(ScreenNamed("rolling-1"));
        Write(before);
        const std::string file = ReadText(File());
        std::string why;
        auto replay = ReplayReader::Load(std::string(GAME_SOURCE_DIR) + "/tests/replays/" + name, &why);
        ASSERT_TRUE(replay) << why;
        const long passes = replay->Passes();
        GameHarness h;
        Keep(h);
        h.App().ReplayFrom(std::move(*replay));
        h.Frames(static_cast<int>(passes));
        EXPECT_EQ(h.App().FirstDifferentStep(), 0);
        EXPECT_EQ(h.App().Progress(), before);
        EXPECT_EQ(ReadText(File()), file);
    }
}

TEST_F(KeptProgress, ForgettingClearsEveryLevelAndKeepsTheSettings) {
    PlayerProgress rich;
    rich.muted = true;
    rich.MarkCleared(ScreenNamed("weightlessness-1"));
    rich.OfferScore(ScreenNamed("demolition-3"), 60);
    Write(rich);
    GameHarness h;
    Keep(h, true);
    PlayerProgress expected;
    expected.muted = true;
    EXPECT_EQ(h.App().Progress(), expected);
    EXPECT_EQ(ProgressFile(folder).Load(), expected);
    for (const Family& family : kFamilies)
        EXPECT_TRUE(LevelSelect(h, family.levelSelect).PicturesOf(family.mark).empty());
}

}  // namespace

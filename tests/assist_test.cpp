// The assist, as the player meets it: every level-select names the speed key and
// shows the speed, Space steps 100 → 75 → 50 → 100 %, the loop is paced to it and
// the choice comes back in the next game. A level cleared (or scored) with the
// assist keeps its mark with a sign beside it until it is done at full speed, and
// a recorded game replays its speed and its changes at the same passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgressFile.h"
#include "app/ScreenRow.h"
#include "games/rolling/RollingGame.h"
#include "games/shared/AssistTexts.h"
#include "games/shared/LevelSelect.h"
#include "kit/KitTesting.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RollingFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelSelects[] = {FORM_BREAKER_MENU, FORM_ROLLING_MENU, FORM_WEIGHTLESS_MENU};

std::string SpeedLine(int percent) { return "スペースキー:はやさ " + std::to_string(percent) + "％"; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Assist : public ::testing::Test {
public:
    void SetUp() override {
        folder = fs::path(std::getenv(kSaveFolderVariable)) /
                 ("assist-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void Keep(GameHarness& h) { h.App().KeepProgressIn(std::make_unique<ProgressFile>(folder), false); }
    DrawnFrame LevelSelect(GameHarness& h, int formId) {
        h.GoTo(formId);
        h.Frames(3);
        return DrawFrames(h);
    }
    // The assist's sign over the mark of the level on F1..F4 (index 0..3).
    static bool SignAt(const DrawnFrame& frame, int index) {
        const MarkPlace mark = kLevelMarkPlaces[index];
        return DrewTextAt(frame, kAssistSign, mark.x + kAssistSignOffset.x, mark.y + kAssistSignOffset.y);
    }
    fs::path folder;
};

TEST_F(Assist, SpaceOnEveryLevelSelectStepsTheSpeedWhichPacesTheLoopAndIsKept) {
    {
        GameHarness h;
        Keep(h);
        for (int levelSelect : kLevelSelects) {
            SCOPED_TRACE(levelSelect);
            // Under the help, and under the lines of any levels past its four.
            const int row = SpeedLineRow(ScreensOf(ScreenRowOf(levelSelect).family, ScreenKind::Level).size());
            EXPECT_TRUE(DrewTextAt(LevelSelect(h, levelSelect), SpeedLine(100), kSpeedLinePlace.x, row));
            // Round the three speeds: the slowest steps back to full speed.
            for (int percent : {75, 50, 100}) {
                h.Tap(kSpeedKey);
                const DrawnFrame frame = DrawFrames(h);
                EXPECT_TRUE(DrewTextAt(frame, SpeedLine(percent), kSpeedLinePlace.x, row));
                EXPECT_EQ(kit_test::PassRate(), percent) << "the loop runs at the speed shown";
                EXPECT_EQ(h.Current(), levelSelect) << "the key chooses no screen";
            }
        }
        h.Tap(kSpeedKey);
        h.Frames(1);
        EXPECT_NE(ReadText(folder / ProgressFile::kFileName).find("speed 75\n"), std::string::npos);
        // A level plays on at the speed chosen.
        h.GoTo(ScreenNamed("rolling-1"));
        h.Frames(5);
        EXPECT_EQ(kit_test::PassRate(), 75);
    }
    GameHarness again;
    Keep(again);
    again.Frames(1);
    EXPECT_EQ(kit_test::PassRate(), 75) << "the next game starts at the speed kept";
    EXPECT_TRUE(LevelSelect(again, FORM_WEIGHTLESS_MENU).HasText(SpeedLine(75)));
}

// Every family's marks: a sign over each mark made with the assist, and the sign's
// meaning under the help once one shows; none for a record made at full speed.
TEST_F(Assist, EveryLevelSelectSignsTheRecordsMadeWithTheAssist) {
    PlayerProgress helped, mixed;
    for (const KeptLevel& level : KeptLevels()) {
        helped.MarkCleared(level.formId, true);
        helped.OfferScore(level.formId, 50, true);
        const bool odd = level.formId % 2 == 1;
        mixed.MarkCleared(level.formId, odd);
        mixed.OfferScore(level.formId, 50, odd);
    }
    for (const PlayerProgress* record : {&helped, &mixed}) {
        fs::remove_all(folder);
        ASSERT_TRUE(ProgressFile(folder).Replace(*record));
        GameHarness h;
        Keep(h);
        for (int levelSelect : kLevelSelects) {
            SCOPED_TRACE(levelSelect);
            const DrawnFrame frame = LevelSelect(h, levelSelect);
            const std::vector<int> levels = ScreensOf(ScreenRowOf(levelSelect).family, ScreenKind::Level);
            // On the speed line's row, beside it.
            EXPECT_TRUE(DrewTextAt(frame, kAssistLegend, kAssistLegendPlace.x, SpeedLineRow(levels.size())));
            for (std::size_t i = 0; i < levels.size() && i < std::size(kLevelMarkPlaces); ++i) {
                const int level = levels[i];
                const bool signed_ = record == &helped || level % 2 == 1;
                EXPECT_EQ(SignAt(frame, i), signed_) << "level on F" << i + 1 << "\n" << frame.Dump();
            }
        }
    }
    PlayerProgress unhelped;
    for (const KeptLevel& level : KeptLevels()) {
        unhelped.MarkCleared(level.formId);
        unhelped.OfferScore(level.formId, 50);
    }
    fs::remove_all(folder);
    ASSERT_TRUE(ProgressFile(folder).Replace(unhelped));
    GameHarness h;
    Keep(h);
    for (int levelSelect : kLevelSelects) {
        const DrawnFrame frame = LevelSelect(h, levelSelect);
        EXPECT_FALSE(frame.HasText(kAssistSign));
        EXPECT_FALSE(frame.HasText(kAssistLegend));
    }
}

// In play: the versus stage won at 50 % gets the sign; won again at full speed, the
// sign goes and the mark stays.
TEST_F(Assist, AClearAtFullSpeedTakesTheSignAwayAndOneWithTheAssistNeverAddsIt) {
    GameHarness h;
    Keep(h);
    auto winVersus = [&] {
        ASSERT_TRUE(h.HoldUntilScreen(KEY_F4, ScreenNamed("rolling-versus")));
        auto& stage = h.FormAs<RollingGame>(ScreenNamed("rolling-versus"));
        rolling_test::ShoveSideways(h, stage.rivalBallId, -550);
        h.Frames(1);
        ASSERT_TRUE(stage.cleared);
        h.Tap(KEY_BACK);
        ASSERT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 5));
    };
    const std::string mark = "picture\\game2\\mark.bmp";
    struct Step {
        int speedTaps;  // Space on the level-select before the win
        bool signAfter;
    };
    // 100 → 50 (two taps): signed; → 100 (one tap): the sign goes; → 75: it stays away.
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(2);
    for (const Step& step : {Step{2, true}, Step{1, false}, Step{2, false}}) {
        for (int i = 0; i < step.speedTaps; ++i) h.Tap(kSpeedKey);
        winVersus();
        const DrawnFrame frame = LevelSelect(h, FORM_ROLLING_MENU);
        ASSERT_EQ(frame.PicturesOf(mark).size(), 1u);
        EXPECT_EQ(SignAt(frame, 3), step.signAfter) << frame.Dump();
        const std::string file = ReadText(folder / ProgressFile::kFileName);
        EXPECT_NE(file.find(step.signAfter ? "cleared rolling-versus assisted\n" : "cleared rolling-versus\n"),
                  std::string::npos)
            << file;
    }
}

// A game recorded from 75 %, with the speed changed twice on a level-select, and a
// level played between: replayed by a player who keeps 100 %, every pass runs at
// the speed it ran at, and nothing of it reaches the player's own record.
TEST_F(Assist, ARecordedGameReplaysItsSpeedAndItsChangesAtTheSamePasses) {
    const std::string path = (fs::temp_directory_path() / ("assist-" + std::to_string(getpid()) + ".replay")).string();
    PlayerProgress slow;
    slow.speed = 75;
    ASSERT_TRUE(ProgressFile(folder).Replace(slow));
    std::vector<int> recorded;
    auto play = [&](GameHarness& h, std::vector<int>* rates, bool recording) {
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                h.Frames(1);
                rates->push_back(kit_test::PassRate());
            }
        };
        if (recording) {
            frames(10);
            h.Press(kSpeedKey);
            frames(1);
            h.Release(kSpeedKey);
            frames(30);
            h.Press(kSpeedKey);
            frames(1);
            h.Release(kSpeedKey);
            frames(20);
            h.Press(KEY_F1);
            frames(2);
            h.Release(KEY_F1);
            frames(60);
        } else {
            while (h.Frames(1)) rates->push_back(kit_test::PassRate());
        }
    };
    {
        GameHarness h(31);
        Keep(h);
        h.GoTo(FORM_ROLLING_MENU);
        std::string why;
        ASSERT_TRUE(h.App().RecordTo(path, &why)) << why;
        play(h, &recorded, true);
        ASSERT_TRUE(h.App().FinishRecording(&why)) << why;
        ASSERT_EQ(h.Current(), ScreenNamed("rolling-1"));
    }
    EXPECT_EQ(recorded.front(), 75);
    EXPECT_EQ(recorded.back(), 100) << "75 → 50 → 100";
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), 50), recorded.end());

    ASSERT_TRUE(ProgressFile(folder).Replace(PlayerProgress()));
    std::string why;
    auto replay = ReplayReader::Load(path, &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->Header().speed, 75);
    GameHarness h(1);
    Keep(h);
    h.App().ReplayFrom(std::move(*replay));
    std::vector<int> replayed;
    play(h, &replayed, false);
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(h.App().FirstDifferentStep(), 0);
    EXPECT_EQ(h.App().Progress().speed, 100) << "the replay's speed is not the player's";
    fs::remove(path);
}

}  // namespace

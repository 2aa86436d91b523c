// Recorded games kept beside the tests (tests/replays) play again the same: the
// same fingerprints every second and the same outcome on the screen. A change to
// a screen's rules shows here first; when a change is meant, record them again
// with  ./tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='RecordedGames.DISABLED_*'
// (rolling's comes from its own test: GAME_RECORD_REPLAYS=DIR ./tests/game_tests
// --gtest_filter='RollingLevelTwoByKeys.*').
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ScreenRow.h"
#include "games/breaker/BreakerGame.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

std::string ReplayPath(const char* name) { return std::string(GAME_SOURCE_DIR) + "/tests/replays/" + name; }

struct RecordedGame {
    const char* file;
    const char* shows;  // a text the last frame draws
};
constexpr RecordedGame kRecordedGames[] = {
    {"demolition-level1-throw.replay", "81％"},
    {"rolling-level2-win.replay", "くりあ"},
    {"rolling-level3-seesaw-win.replay", "くりあ"},
    {"weightlessness-level1-clear.replay", "くりあ"},
    {"sandbox-id-limit.replay", "もう出せません!"},
};

TEST(RecordedGames, PlayAgainToTheSameFingerprintsAndOutcome) {
    for (const RecordedGame& game : kRecordedGames) {
        SCOPED_TRACE(game.file);
        std::string why;
        auto replay = ReplayReader::Load(ReplayPath(game.file), &why);
        ASSERT_TRUE(replay) << why;
        const long passes = replay->Passes();
        GameHarness h;
        h.App().ReplayFrom(std::move(*replay));
        ASSERT_TRUE(h.Frames(static_cast<int>(passes) - 1));
        const DrawnFrame last = DrawFrames(h);
        EXPECT_FALSE(h.Frames(1)) << "the replay went on past its last pass";
        EXPECT_EQ(h.App().FirstDifferentStep(), 0);
        EXPECT_TRUE(last.HasText(game.shows)) << last.Dump();
    }
}

// A click acts in the pass its button goes down, as a key does: the sandbox's box
// is drawn in that pass. A recording made before that (format 3) was played with
// the click seen a pass later, and replays so.
TEST(RecordedGames, AClickActsInItsOwnPassAndInAnOlderRecordingAPassLate) {
    constexpr int kClickPass = 10;
    for (int format : {3, kReplayFormatVersion}) {
        SCOPED_TRACE(format);
        const std::string path = ::testing::TempDir() + "click.replay";
        ReplayHeader header;
        header.formatVersion = format;
        header.gameVersion = "test";
        header.firstScreen = "sandbox";
        ReplayWriter writer;
        std::string why;
        ASSERT_TRUE(writer.Open(path, header, &why)) << why;
        for (int pass = 0; pass < kClickPass + 3; ++pass) {
            InputState state;
            state.mouseX = 450;
            state.mouseY = 300;
            if (pass == 2) state.keysHeld = RecordedKeyBit(KEY_SPACE);  // closes the help panel
            if (pass == kClickPass) state.buttonsHeld = MOUSE_LEFT;
            writer.AddPass(state);
        }
        ASSERT_TRUE(writer.Finish(&why)) << why;
        auto replay = ReplayReader::Load(path, &why);
        ASSERT_TRUE(replay) << why;

        GameHarness h;
        h.App().ReplayFrom(std::move(*replay));
        std::vector<std::size_t> pictures;
        for (int pass = 0; pass < kClickPass + 3; ++pass) pictures.push_back(DrawFrames(h).ShownPictures().size());
        const int placedIn = format < kClicksInTheirPassFormat ? kClickPass + 1 : kClickPass;
        EXPECT_EQ(pictures[placedIn - 1], pictures[kClickPass - 2]) << "something was placed before the click acted";
        EXPECT_EQ(pictures[placedIn], pictures[placedIn - 1] + 1) << "the box is not drawn in the pass the click acts in";
    }
}

// --- making them again -----------------------------------------------------

class Recorder {
public:
    Recorder(const char* file, int firstScreen) {
        h.GoTo(firstScreen);
        std::string why;
        EXPECT_TRUE(h.App().RecordTo(ReplayPath(file), &why)) << why;
    }
    ~Recorder() {
        std::string why;
        EXPECT_TRUE(h.App().FinishRecording(&why)) << why;
    }
    GameHarness h;
};

TEST(RecordedGames, DISABLED_RecordAgain) {
    {
        Recorder r("demolition-level1-throw.replay", ScreenNamed("demolition-1"));
        r.h.Frames(60);
        const PixelPoint ball =
            r.h.World().GetBodyPosition(r.h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId);
        r.h.MoveMouse(ball.x - 150, ball.y - 20);
        r.h.Frames(10);
        r.h.Click(ball.x - 150, ball.y - 20);
        r.h.Frames(900);
    }
    {
        // From the level-select, which turns gravity off.
        Recorder r("weightlessness-level1-clear.replay", FORM_WEIGHTLESS_MENU);
        r.h.Frames(5);
        ASSERT_TRUE(r.h.HoldUntilScreen(KEY_F1, ScreenNamed("weightlessness-1")));
        r.h.Press(KEY_RIGHT);
        r.h.Press(KEY_DOWN);
        r.h.Frames(22);
        r.h.Release(KEY_DOWN);
        r.h.Press(KEY_UP);
        r.h.Frames(22);
        r.h.Release(KEY_UP);
        r.h.Release(KEY_RIGHT);
        r.h.Frames(200);
    }
    {
        // The see-saw thrown by a seeded schedule of taps, one key every six frames
        // after the first half second: a run that notices when the see-saw's
        // physics change.
        Recorder r("rolling-level3-seesaw-win.replay", ScreenNamed("rolling-3"));
        std::mt19937 schedule(14);
        const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP};
        int held = 0;
        for (int frame = 0; frame < 900 && !DrawFrames(r.h).HasText("くりあ"); ++frame) {
            if (held) r.h.Release(held);
            held = frame % 6 == 0 && frame > 30 ? keys[schedule() % 3] : 0;
            if (held) r.h.Press(held);
        }
        if (held) r.h.Release(held);
        r.h.Frames(5);
    }
    {
        Recorder r("sandbox-id-limit.replay", FORM_FREE_SPACE);
        r.h.Frames(5);
        r.h.Tap(KEY_SPACE);
        for (int i = 0; i < 150; ++i) {
            r.h.Click(100 + (i * 37) % 700, 150 + (i % 3) * 40, MOUSE_LEFT, 1);
            r.h.Frames(2);
        }
        r.h.Frames(60);
    }
}

}  // namespace

// Levels from outside the game (--level FILE): each family's worked example played
// through the real frame loop and input to its result, judged by what is drawn;
// BackSpace leads to the family's level-select; and a shipped level that cannot be
// read keeps the game from starting, with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/FormId.h"
#include "screens/LevelFamilies.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FileText.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// The text of a score plate ("78％"), or "" when none was drawn.
std::string ScoreShown(const DrawnFrame& frame) {
    static const std::regex score("[0-9]+(％|%)");
    for (const auto& call : frame.Texts()) {
        if (std::regex_match(call.what, score)) return call.what;
    }
    return "";
}

class OutsideLevel : public ::testing::Test {
protected:
    // Starts the level in the text as --level does, and runs the frame that builds it.
    void Start(const std::string& text) {
        std::string why;
        auto level = level_file::Read(text, LevelFamilies(), &why);
        ASSERT_TRUE(level) << why;
        h.App().PlayOutsideLevel(OutsideLevelScreen(*level), level->family->gravity);
        h.Frames(1);
    }
    // Runs until a frame draws what `seen` looks for; false after maxFrames.
    bool RunUntilDrawn(const std::function<bool(const DrawnFrame&)>& seen, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (seen(DrawFrames(h))) return true;
        }
        return false;
    }
    bool RunUntilText(const char* text, int maxFrames) {
        return RunUntilDrawn([&](const DrawnFrame& f) { return f.HasText(text); }, maxFrames);
    }
    // BackSpace, once, leads to the family's level-select: its title picture shows.
    void LeaveFor(const char* levelSelectTitle) {
        h.PressForOneFrame(KEY_BACK);
        EXPECT_TRUE(RunUntilDrawn([&](const DrawnFrame& f) { return !f.PicturesOf(levelSelectTitle).empty(); }, 120))
            << "the level-select's title never showed";
    }

    GameHarness h;
};

TEST_F(OutsideLevel, DemolitionExampleIsThrownAtAndScoredThenLeftForItsLevelSelect) {
    Start(LevelExample("demolition-example.level.json"));
    // Nothing is scored before the throw, however long the level rests.
    EXPECT_FALSE(RunUntilDrawn([](const DrawnFrame& f) { return !ScoreShown(f).empty(); }, 120));
    // A cursor up and left of the ball, within its reach, and a click: a lob at the towers.
    h.ClickAt(640, 400);
    std::string score;
    EXPECT_TRUE(RunUntilDrawn([&](const DrawnFrame& f) { return !(score = ScoreShown(f)).empty(); }, 25 * 60))
        << "no score plate after the throw";
    LeaveFor("picture\\game1\\Title.bmp");
}

// The score counts the moving bodies but the ball: blocks with nothing under them all
// fall, and that is every block, whatever the statics and the ball do.
TEST_F(OutsideLevel, DemolitionScoreCountsEveryMovingBodyButTheBall) {
    std::string text = LevelExample("demolition-example.level.json");
    // The base goes far down: the towers stand on nothing. The score follows every late
    // fall, so it reaches 100 once they are all gone; counting the base, the stand or the
    // ball would hold it at 75 or below.
    const std::string base = "\"place\": [300, 530]";
    text.replace(text.find(base), base.size(), "\"place\": [300, 3000]");
    const std::string frozen = "\"scoreFrozen\": true";
    text.replace(text.find(frozen), frozen.size(), "\"scoreFrozen\": false");
    Start(text);
    h.ClickAt(700, 465);
    std::string score;
    EXPECT_TRUE(RunUntilDrawn([&](const DrawnFrame& f) {
        score = ScoreShown(f);
        return score == "100％" || score == "100%";
    }, 25 * 60)) << "the score stayed at " << score;
}

TEST_F(OutsideLevel, RollingExampleIsClearedByRollingTheRivalOffThenLeftForItsLevelSelect) {
    Start(LevelExample("rolling-example.level.json"));
    // Right, tapped as a player does, a few times a second: the ball rolls into the rival.
    bool cleared = false;
    for (int tap = 0; tap < 60 && !cleared; ++tap) {
        h.PressForOneFrame(KEY_RIGHT);
        cleared = RunUntilText("くりあ", 8);
    }
    EXPECT_TRUE(cleared) << "the rival was never rolled off";
    EXPECT_FALSE(RunUntilText("あうと", 60)) << "a win stays a win";
    LeaveFor("picture\\game2\\Title.bmp");
}

TEST_F(OutsideLevel, RollingExampleIsLostWhenThePlayerRollsOffAndRetriedWithEnter) {
    Start(LevelExample("rolling-example.level.json"));
    bool out = false;
    for (int tap = 0; tap < 60 && !out; ++tap) {
        h.PressForOneFrame(KEY_LEFT);
        out = RunUntilText("あうと", 8);
    }
    EXPECT_TRUE(out) << "the player never rolled off the left end";
    // Enter builds the level afresh: the plate goes and the player's ball is back.
    h.PressForOneFrame(KEY_RETURN);
    const DrawnFrame again = DrawFrames(h, 2);
    EXPECT_FALSE(again.HasText("あうと"));
    EXPECT_EQ(again.PicturesOf("picture\\game2\\プレイヤ.bmp").size(), 1u);
}

TEST_F(OutsideLevel, WeightlessnessExampleIsClearedThroughTheOpenSideThenLeftForItsLevelSelect) {
    Start(LevelExample("weightlessness-example.level.json"));
    h.Press(KEY_RIGHT);
    EXPECT_TRUE(RunUntilText("くりあ", 20 * 60)) << "the block never left through the open side";
    h.Release(KEY_RIGHT);
    LeaveFor("picture\\game3\\Title.bmp");
}

// A folder laid out as the game's, with the shipped levels copied in.
class LevelFolder {
public:
    LevelFolder() : original(fs::current_path()), dir(fs::temp_directory_path() / "levels_folder_test") {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(original / "levels", dir / "levels");
        fs::current_path(dir);
    }
    ~LevelFolder() {
        fs::current_path(original);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    const fs::path original;
    const fs::path dir;
};

TEST(ShippedLevels, AMissingOrRefusedFileIsOneLineNamingIt) {
    struct Case {
        const char* what;
        const char* file;
        const char* contents;  // nullptr: the file is taken away
        const char* says;
    };
    const Case cases[] = {
        {"missing", "rolling-3.level.json", nullptr,
         "level levels/rolling-3.level.json: cannot open it: No such file or directory"},
        {"damaged", "demolition-2.level.json", "{\"format\": \"physics-game-collection level\", ",
         "level levels/demolition-2.level.json: damaged: not readable as JSON"},
        {"of another family", "weightlessness-1.level.json", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        LevelFolder folder;
        const fs::path file = folder.dir / "levels" / c.file;
        if (c.contents) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
        } else if (c.says) {
            fs::remove(file);
        } else {
            fs::copy_file(folder.dir / "levels" / "rolling-1.level.json", file, fs::copy_options::overwrite_existing);
        }
        std::string problem;
        MakeScreens(&problem);
        const std::string says = c.says ? c.says : "level levels/weightlessness-1.level.json: a rolling level where";
        EXPECT_EQ(problem.rfind(says, 0), 0u) << c.what << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what;
    }
    // And with every file in place, nothing to say.
    LevelFolder folder;
    std::string problem;
    MakeScreens(&problem);
    EXPECT_EQ(problem, "");
}

}  // namespace

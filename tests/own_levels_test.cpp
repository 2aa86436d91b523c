// The player's own levels (level files in levels/ beside the save file): a page of
// their own on their family's level-select, reached with Tab and shown only when the
// family has some; played through real input to a result and marked once cleared;
// a file the game cannot use is left out with one line and the rest still show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/FormId.h"
#include "games/shared/LevelSelect.h"
#include "screens/OwnLevels.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FileText.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kRollingMark = "picture\\game2\\mark.bmp";
constexpr const char* kDemolitionMark = "picture\\game1\\mark.bmp";

// The example with a title of its own.
std::string Titled(std::string text, const std::string& title) {
    const std::string name = "\"name\": ";
    text.insert(text.find(name), "\"title\": \"" + title + "\",\n  ");
    return text;
}

class OwnLevels : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("own-levels-test-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Put(const std::string& file, const std::string& text) { std::ofstream(folder / file, std::ios::binary) << text; }

    // Reads the folder as start-up does; what was said on the way comes back in *said.
    std::vector<OwnLevel> Read(std::string* said) {
        std::FILE* out = std::tmpfile();
        std::vector<OwnLevel> levels = ReadOwnLevels(folder, out);
        std::rewind(out);
        said->clear();
        for (int c; (c = std::fgetc(out)) != EOF;) said->push_back(static_cast<char>(c));
        std::fclose(out);
        return levels;
    }
    void Offer(GameHarness& h) {
        std::string said;
        h.App().OfferOwnLevels(Read(&said));
    }
    DrawnFrame LevelSelect(GameHarness& h, int formId) {
        h.GoTo(formId);
        return DrawFrames(h, 2);
    }

    fs::path folder;
};

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(OwnLevels, ThePageIsOfferedOnlyWhereTheFamilyHasOwnLevelsAndTabGoesThereAndBack) {
    // Without a folder every level-select is as it always was, and Tab does nothing.
    std::vector<std::string> plain[3];
    const int selects[] = {FORM_BREAKER_MENU, FORM_ROLLING_MENU, FORM_WEIGHTLESS_MENU};
    {
        GameHarness h;
        Offer(h);  // the folder is empty
        for (int f = 0; f < 3; ++f) {
            const DrawnFrame frame = LevelSelect(h, selects[f]);
            for (const auto& text : frame.Texts()) plain[f].push_back(text.what);
            EXPECT_FALSE(frame.HasText("Tab:じぶんのレベル"));
            h.PressForOneFrame(KEY_TAB);
            EXPECT_FALSE(DrawFrames(h).HasText("Tab:もどる"));
        }
    }
    Put("push-off.level.json", Titled(LevelExample("rolling-example.level.json"), "おしだし"));
    Put("second.level.json", LevelExample("rolling-example.level.json"));
    GameHarness h;
    Offer(h);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(selects[f]);
        const DrawnFrame frame = LevelSelect(h, selects[f]);
        const bool rolling = selects[f] == FORM_ROLLING_MENU;
        EXPECT_EQ(frame.HasText("Tab:じぶんのレベル"), rolling) << frame.Dump();
        // The family's own lines stay; the speed line moves down under the Tab line.
        std::vector<std::string> texts;
        for (const auto& text : frame.Texts()) texts.push_back(text.what);
        if (!rolling) EXPECT_EQ(texts, plain[f]);
        if (rolling) {
            const auto* tab = frame.Text("Tab:じぶんのレベル");
            EXPECT_EQ(tab->y1, kSpeedLinePlace.y);
            EXPECT_EQ(frame.Texts().size(), plain[f].size() + 1);
        }
    }
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(1);
    h.PressForOneFrame(KEY_TAB);
    const DrawnFrame page = DrawFrames(h);
    EXPECT_TRUE(page.HasText("Tab:もどる")) << page.Dump();
    EXPECT_TRUE(page.HasText("F1:おしだし")) << "the title, from the file";
    EXPECT_TRUE(page.HasText("F2:push-off")) << "no title: the level's name";
    EXPECT_FALSE(page.HasText("F1キー:レベル1")) << "the family's levels are on the other page";
    h.PressForOneFrame(KEY_TAB);
    const DrawnFrame back = DrawFrames(h);
    EXPECT_TRUE(back.HasText("F1キー:レベル1"));
    EXPECT_FALSE(back.HasText("F1:おしだし"));
}

TEST_F(OwnLevels, AnOwnLevelPlaysToItsResultAndIsMarkedOnItsPageAfterwardsOnlyThere) {
    Put("push-off.level.json", Titled(LevelExample("rolling-example.level.json"), "おしだし"));
    GameHarness h;
    Offer(h);
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(1);
    h.PressForOneFrame(KEY_TAB);
    EXPECT_TRUE(DrawFrames(h).PicturesOf(kRollingMark).empty()) << "nothing cleared yet";
    // F1 held, as a player does, until the level is up.
    h.Press(KEY_F1);
    const bool left = h.RunUntil([&] { return h.Current() != FORM_ROLLING_MENU; }, 10);
    h.Release(KEY_F1);
    ASSERT_TRUE(left) << "F1 on the page played nothing";
    bool cleared = false;
    for (int tap = 0; tap < 60 && !cleared; ++tap) {
        h.PressForOneFrame(KEY_RIGHT);
        for (int i = 0; i < 8 && !cleared; ++i) cleared = DrawFrames(h).HasText("くりあ");
    }
    ASSERT_TRUE(cleared) << "the rival was never rolled off";
    h.PressForOneFrame(KEY_BACK);
    ASSERT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 120));
    const DrawnFrame page = DrawFrames(h, 2);
    ASSERT_TRUE(page.HasText("F1:おしだし")) << "back on the player's own page\n" << page.Dump();
    const auto marks = page.PicturesOf(kRollingMark);
    ASSERT_EQ(marks.size(), 1u) << page.Dump();
    const auto* line = page.Text("F1:おしだし");
    EXPECT_EQ(marks[0].y1, line->y1 + 2);
    EXPECT_LT(marks[0].x1, line->x1) << "just before its line";
    // The family's own first level, whose screen the level stood in for, is not marked.
    h.PressForOneFrame(KEY_TAB);
    EXPECT_TRUE(DrawFrames(h).PicturesOf(kRollingMark).empty());
}

// A demolition level of the player's own keeps its best score, shown beside its mark.
TEST_F(OwnLevels, AnOwnDemolitionLevelIsThrownAtAndItsBestShowsOnThePage) {
    Put("towers.level.json", Titled(LevelExample("demolition-example.level.json"), "とう"));
    GameHarness h;
    Offer(h);
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(1);
    h.PressForOneFrame(KEY_TAB);
    h.Press(KEY_F1);
    const bool left = h.RunUntil([&] { return h.Current() != FORM_BREAKER_MENU; }, 10);
    h.Release(KEY_F1);
    ASSERT_TRUE(left);
    h.Frames(60);
    // Up and left of the ball, within its reach, and a click: a lob at the towers.
    h.ClickAt(640, 400);
    std::string score;
    for (int i = 0; i < 25 * 60 && score.empty(); ++i) {
        for (const auto& text : DrawFrames(h).Texts()) {
            if (text.what.size() > 3 && text.what.substr(text.what.size() - 3) == "％" &&
                std::isdigit(static_cast<unsigned char>(text.what[0])))
                score = text.what;
        }
    }
    ASSERT_FALSE(score.empty()) << "no score plate after the throw";
    h.PressForOneFrame(KEY_BACK);
    ASSERT_TRUE(h.ReachScreen(FORM_BREAKER_MENU, 120));
    const DrawnFrame page = DrawFrames(h, 2);
    // The best is on the level's line, after its title (nothing is drawn over a title
    // of unknown width), and the mark just before the line.
    const auto* line = page.Text("F1:とう " + score);
    ASSERT_NE(line, nullptr) << score << "\n" << page.Dump();
    const auto marks = page.PicturesOf(kDemolitionMark);
    ASSERT_EQ(marks.size(), 1u) << page.Dump();
    EXPECT_EQ(marks[0].y1, line->y1 + 2);
    EXPECT_LE(marks[0].x2, line->x1);
}

TEST_F(OwnLevels, FilesTheGameCannotUseAreLeftOutWithOneLineEachAndTheRestStillShow) {
    const std::string good = LevelExample("demolition-example.level.json");
    Put("a-good.level.json", Titled(good, "とう"));
    Put("b-cut.level.json", good.substr(0, good.size() / 2));
    Put("c-sandbox.level.json", [&] {
        std::string text = good;
        text.replace(text.find("\"demolition\""), 12, "\"sandbox\"");
        return text;
    }());
    Put("d with space.level.json", good);
    Put("e-huge.level.json", std::string(level_file::kMaxBytes + 10, ' '));
    Put("notes.txt", "not a level");
    std::string said;
    const std::vector<OwnLevel> levels = Read(&said);
    ASSERT_EQ(levels.size(), 1u) << said;
    EXPECT_EQ(levels[0].keptAs, "own/a-good");
    EXPECT_EQ(LinesOf(said), 4) << said;
    for (const char* file : {"b-cut", "c-sandbox", "d with space", "e-huge"})
        EXPECT_NE(said.find(file), std::string::npos) << file << " in\n" << said;
    EXPECT_EQ(said.find("notes.txt"), std::string::npos) << "not a level file: not looked at";

    // A family shows at most eight; the ninth is left out with a line.
    for (int i = 0; i < 8; ++i) Put("more-" + std::to_string(i) + ".level.json", good);
    const std::vector<OwnLevel> many = Read(&said);
    EXPECT_EQ(many.size(), kMostOwnLevelsPerFamily);
    EXPECT_NE(said.find("more-7"), std::string::npos) << said;

    // In the game the page holds what was read; the demolition page shows the score place.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Put("a-good.level.json", Titled(good, "とう"));
    Put("b-cut.level.json", good.substr(0, good.size() / 2));
    GameHarness h;
    testing::internal::CaptureStderr();
    Offer(h);
    testing::internal::GetCapturedStderr();
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(1);
    h.PressForOneFrame(KEY_TAB);
    const DrawnFrame page = DrawFrames(h);
    EXPECT_TRUE(page.HasText("F1:とう")) << page.Dump();
    EXPECT_FALSE(page.HasText("F2:とう"));
    EXPECT_TRUE(page.PicturesOf(kDemolitionMark).empty());
}

// A player without keys: the pad's X opens the page and the fifth level is on the
// pad's fifth level button; a touch shows a Tab button only where there is a page.
TEST_F(OwnLevels, ThePadsXAndATabButtonOpenThePageAndEveryOwnLevelHasAButton) {
    for (int i = 1; i <= 5; ++i)
        Put("l" + std::to_string(i) + ".level.json", Titled(LevelExample("rolling-example.level.json"), "L" + std::to_string(i)));
    GameHarness h;
    const int pad = kit_test::PlugPad();
    ASSERT_GT(pad, 0) << "SDL made no virtual pad";
    Offer(h);
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(2);
    kit_test::SetPadInput(pad, kit_test::PadInput::X, true);
    h.Frames(1);
    kit_test::SetPadInput(pad, kit_test::PadInput::X, false);
    const DrawnFrame page = DrawFrames(h);
    ASSERT_TRUE(page.HasText("F5:L5")) << page.Dump();
    kit_test::SetPadInput(pad, kit_test::PadInput::LeftShoulder, true);
    const bool left = h.RunUntil([&] { return h.Current() != FORM_ROLLING_MENU; }, 10);
    kit_test::SetPadInput(pad, kit_test::PadInput::LeftShoulder, false);
    ASSERT_TRUE(left) << "the fifth button played nothing";
    h.Frames(1);
    // The level played is the fifth: once cleared, its line is the one marked.
    kit_test::UnplugPad(pad);
    bool cleared = false;
    for (int tap = 0; tap < 60 && !cleared; ++tap) {
        h.PressForOneFrame(KEY_RIGHT);
        for (int i = 0; i < 8 && !cleared; ++i) cleared = DrawFrames(h).HasText("くりあ");
    }
    ASSERT_TRUE(cleared);
    h.PressForOneFrame(KEY_BACK);
    ASSERT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 120));
    const DrawnFrame marked = DrawFrames(h, 2);
    const auto marks = marked.PicturesOf(kRollingMark);
    ASSERT_EQ(marks.size(), 1u) << marked.Dump();
    EXPECT_EQ(marks[0].y1, marked.Text("F5:L5")->y1 + 2);
    // Touching the level-select: its buttons hold Tab, and the weightlessness one's do not.
    auto tabButton = [&] {
        const kit_test::WindowPoint at = kit_test::WindowPointOf(450, 300);
        kit_test::TouchDown(1, at.x, at.y);
        h.Frames(1);
        kit_test::TouchUp(1, at.x, at.y);
        h.Frames(3);
        for (const kit_test::TouchButton& b : kit_test::TouchButtons())
            if (b.action == KEY_TAB) return true;
        return false;
    };
    EXPECT_TRUE(tabButton());
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.Frames(2);
    EXPECT_FALSE(tabButton());
}

TEST_F(OwnLevels, ARecordedGameIsNotOfferedThePage) {
    Put("push-off.level.json", LevelExample("rolling-example.level.json"));
    GameHarness h;
    const fs::path recording = folder / "game.replay";
    std::string why;
    ASSERT_TRUE(h.App().RecordTo(recording.string(), &why)) << why;
    Offer(h);
    const DrawnFrame frame = LevelSelect(h, FORM_ROLLING_MENU);
    EXPECT_FALSE(frame.HasText("Tab:じぶんのレベル"));
    h.App().FinishRecording(&why);
}

}  // namespace

// Which language the game speaks: the system's preferred one at first start, the
// one the player switches to with L on the main menu (at once, and kept for the
// next start), or the one the command line asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ProgressFile.h"
#include "app/Texts.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a search for a line in it comes up empty
// and the expectation fails with a message.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LanguageChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder of its own name below the one the environment names, emptied
        // first so that no language kept by an earlier run decides the outcome. The variable has
        // to be set before the test starts, since its value goes straight into a path.
        folder = fs::path(std::getenv(kSaveFolderVariable)) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        const char* lang = std::getenv("LANG");
        const char* language = std::getenv("LANGUAGE");
        // Copied into strings at once, because a later setenv may invalidate what getenv returned.
        // Unset and empty are both kept as an empty string, which Restore turns into an unset
        // variable.
        savedLang = lang ? lang : "";
        savedLanguage = language ? language : "";
    }
    void TearDown() override {
        Restore("LANG", savedLang);
        Restore("LANGUAGE", savedLanguage);
        UseLanguage(kOwnLanguage);
    }
    static void Restore(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }
    // The system's locale, as a desktop session sets it.
    static void SystemSpeaks(const char* locale) {
        setenv("LANG", locale, 1);
        // LANGUAGE can outrank LANG when a message language is picked, so a value left from the
        // developer's own session would hide the locale under test.
        unsetenv("LANGUAGE");
    }
    // A game started as the program starts it: the kept record, then the language.
    void Start(GameHarness& h, const std::string& asked = "") {
        // The record has to be in place before the language is chosen, because the player's kept
        // choice is in it and must beat the system's locale.
        h.App().KeepProgressIn(std::make_unique<ProgressFile>(folder), false);
        h.App().ChooseLanguage(asked);
    }
    DrawnFrame Screen(GameHarness& h, int formId) {
        h.GoTo(formId);
        return DrawFrames(h, 3);
    }

    fs::path folder;
    std::string savedLang, savedLanguage;
};

TEST_F(LanguageChoice, AnEnglishSystemGetsEnglishHelpLinesAndAJapaneseOneJapanese) {
    struct Case {
        const char* locale;
        const char* asked;
        const char* tutorialLine;  // the demolition tutorial's first page
        const char* levelLine;     // a demolition level's help
    };
    // A language asked for on the command line wins over the locale, in both directions. With none
    // asked for, the Japanese and the plain C locale give Japanese, and the other locales here
    // give English, French among them.
    const Case cases[] = {
        {"en_US.UTF-8", "", "Welcome to Demolition!", "Backspace: menu"},
        {"en_GB.UTF-8", "", "Welcome to Demolition!", "Backspace: menu"},
        {"fr_FR.UTF-8", "", "Welcome to Demolition!", "Backspace: menu"},
        {"ja_JP.UTF-8", "", "　解体屋さんげえむにようこそ。", "BackSpaseキー:メニュー"},
        {"C.UTF-8", "", "　解体屋さんげえむにようこそ。", "BackSpaseキー:メニュー"},
        {"en_US.UTF-8", "ja", "　解体屋さんげえむにようこそ。", "BackSpaseキー:メニュー"},
        {"ja_JP.UTF-8", "en", "Welcome to Demolition!", "Backspace: menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " --lang " + c.asked);
        SystemSpeaks(c.locale);
        GameHarness h;
        Start(h, c.asked);
        const DrawnFrame tutorial = Screen(h, FORM_BREAKER_TUTORIAL);
        EXPECT_TRUE(DrewTextAt(tutorial, c.tutorialLine, 5, 5));
        EXPECT_TRUE(DrewTextAt(Screen(h, ScreenNamed("demolition-1")), c.levelLine, 5, 5));
        // The language outlives the harness, so it is put back after each case; otherwise a case
        // could pass on what the one before it left behind.
        UseLanguage(kOwnLanguage);
    }
}

TEST_F(LanguageChoice, LOnTheMainMenuSwitchesAtOnceAndTheChoiceOutlivesARestart) {
    SystemSpeaks("ja_JP.UTF-8");
    {
        GameHarness h;
        Start(h);
        const DrawnFrame japanese = Screen(h, FORM_MAIN_MENU);
        EXPECT_TRUE(DrewTextAt(japanese, "どれかクリックしてください。", 5, 5));
        EXPECT_TRUE(japanese.HasText("L: 日本語 / English")) << "the key is named in both languages";
        kit_test::TapWindowKey(kit_test::WindowKey::L);
        const DrawnFrame english = DrawFrames(h);
        EXPECT_TRUE(DrewTextAt(english, "Click a game to play.", 5, 5)) << "in the very next frame";
        EXPECT_TRUE(english.HasText("L: 日本語 / English"));
        EXPECT_EQ(h.Current(), FORM_MAIN_MENU);
        // Read while the game is still running, so the choice must be saved at the switch and not
        // only at the end. The newlines on both sides make the search match a whole line of the
        // record.
        EXPECT_NE(ReadText(folder / ProgressFile::kFileName).find("\nlanguage en\n"), std::string::npos)
            << ReadText(folder / ProgressFile::kFileName);

        // Elsewhere L is no key of the game's.
        const DrawnFrame select = Screen(h, FORM_ROLLING_MENU);
        kit_test::TapWindowKey(kit_test::WindowKey::L);
        h.Frames(2);
        // Had the rolling menu taken the key, this second tap would have switched back to
        // Japanese.
        EXPECT_EQ(CurrentLanguage(), "en");
        EXPECT_TRUE(select.HasText("T: tutorial")) << select.Dump();
        h.App().Finish();
    }
    // With the language reset by hand and the system still set to Japanese, the English of the
    // second start has to come from the kept record.
    UseLanguage(kOwnLanguage);
    {
        GameHarness again;
        Start(again);
        EXPECT_EQ(CurrentLanguage(), "en") << "the choice beats the system's Japanese";
        EXPECT_TRUE(DrewTextAt(Screen(again, FORM_MAIN_MENU), "Click a game to play.", 5, 5));
        kit_test::TapWindowKey(kit_test::WindowKey::L);
        EXPECT_TRUE(DrewTextAt(DrawFrames(again), "どれかクリックしてください。", 5, 5)) << "round to Japanese";
        again.Frames(1);
        EXPECT_NE(ReadText(folder / ProgressFile::kFileName).find("\nlanguage ja\n"), std::string::npos);
    }
}

TEST_F(LanguageChoice, WhilePausedLSwitchesNothing) {
    SystemSpeaks("ja_JP.UTF-8");
    GameHarness h;
    Start(h);
    h.GoTo(FORM_MAIN_MENU);
    h.Frames(2);
    kit_test::TapWindowKey(kit_test::WindowKey::P);
    h.Frames(2);
    // Without a real pause the next tap would be an ordinary switch on the main menu, so the test
    // stops here if P did not work.
    ASSERT_TRUE(h.App().Paused());
    kit_test::TapWindowKey(kit_test::WindowKey::L);
    h.Frames(2);
    EXPECT_EQ(CurrentLanguage(), "ja");
    // SetUp emptied the folder, so a record found here would mean that the tap had saved a choice
    // although nothing switched on the screen.
    EXPECT_FALSE(fs::exists(folder / ProgressFile::kFileName));
}

}  // namespace

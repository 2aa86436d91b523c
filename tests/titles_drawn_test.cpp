// What the player sees on the title screens, read from the draw log: the demo's
// prompt, the menu's texts over its background, and the blind onto the menu.
#include <gtest/gtest.h>

#include "screens/MenuShowForm.h"
#include "screens/OpeningDemoForm.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/GameHarness.h"

namespace {

const std::string kMenuBack = "picture\\menu\\menu_back.bmp";

}  // namespace

// The prompt comes after frame 400, white, at (200, 200), 30 pixels high.
TEST(TitlesDrawn, DemoPromptAppearsAfterFrame400) {
    GameHarness h;
    h.Frames(1);
    auto& demo = h.FormAs<OpeningDemoForm>(FORM_OPENING_DEMO);
    demo.frameCount = 400;  // past the schedule: only the prompt's threshold is looked at here
    EXPECT_TRUE(DrewExactlyTexts(DrawFrames(h), "demo at frame 400", {}));
    EXPECT_TRUE(DrewExactlyTexts(DrawFrames(h), "demo at frame 401",
                                 {{"エンターキーをおしてくれ！", 200, 200, 0xFFFFFF, 30}}));
}

// Enter: the bodies are gone before the capture, and the blind reveals the menu's
// background; the menu then shows its two texts in the size the demo left, under
// its pieces, over its background.
TEST(TitlesDrawn, DemoBlindsOntoTheMenuBackgroundAndTheMenuShowsItsTexts) {
    GameHarness h;
    h.Frames(40);
    h.Press(KEY_RETURN);
    const DrawnFrame leaving = DrawFrames(h);
    h.Release(KEY_RETURN);
    const int capture = leaving.IndexOf(kit_test::DrawKind::Capture);
    ASSERT_GE(capture, 0) << "no blind when the demo hands over:\n" << leaving.Dump();
    for (int i = 0; i < capture; ++i) {
        const auto& call = leaving.Calls()[i];
        EXPECT_FALSE(call.kind == kit_test::DrawKind::Picture && call.drawn)
            << "drawn before the capture: " << kit_test::Describe(call);
    }
    const auto revealed = leaving.PicturesOf(kMenuBack);
    ASSERT_FALSE(revealed.empty()) << "the blind reveals another picture:\n" << leaving.Dump();
    EXPECT_GT(leaving.IndexOfPicture(kMenuBack), capture);
    EXPECT_EQ(h.Current(), FORM_MAIN_MENU);

    const DrawnFrame menu = DrawFrames(h);
    EXPECT_TRUE(DrewExactlyTexts(menu, "main menu",
                                 {{"Eceキーで終了", 5, 550, 0x000000, 30},
                                  {"どれかクリックしてください。", 5, 5, 0x828200, 30},
                                  {"L: 日本語 / English", 700, 552, 0x000000, 20}}));
    const auto shown = menu.ShownPictures();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].what, kMenuBack);
    EXPECT_EQ(shown[0].x1, 0);
    EXPECT_EQ(shown[0].y1, 0);
    EXPECT_FALSE(shown[0].transparent);
    EXPECT_EQ(menu.PicturesOf(kMenuBack).size(), 1u);
    // The sixteen pieces, each with its picture at its body's centre, over the texts.
    int lastText = -1;
    for (std::size_t i = 0; i < menu.Calls().size(); ++i)
        if (menu.Calls()[i].kind == kit_test::DrawKind::Text) lastText = static_cast<int>(i);
    const char* sets[4] = {"BB", "BR", "BW", "BF"};
    for (int k = 0; k < 4; ++k) {
        for (int p = 0; p < 4; ++p) {
            const std::string path =
                std::string("picture\\menu\\") + sets[k] + std::to_string(p + 1) + ".bmp";
            const auto pieces = menu.PicturesOf(path);
            ASSERT_EQ(pieces.size(), 1u) << path;
            const PixelPoint at = h.World().GetBodyPosition(2 + 5 * k + p);
            EXPECT_EQ(pieces[0].x1, at.x) << path;
            EXPECT_EQ(pieces[0].y1, at.y) << path;
            EXPECT_GT(menu.IndexOfPicture(path), lastText) << path << " drawn under the texts";
        }
    }
}

// Choosing a game hands over with no blind.
TEST(TitlesDrawn, MenuHandsOverWithoutATransition) {
    GameHarness h;
    h.MoveMouse(450, 330);
    h.GoTo(FORM_MAIN_MENU);
    h.Frames(1);
    h.Click(700, 470);
    for (int frame = 0; frame < 90 && h.Current() == FORM_MAIN_MENU; ++frame) {
        const DrawnFrame drawn = DrawFrames(h);
        EXPECT_EQ(drawn.IndexOf(kit_test::DrawKind::Capture), -1) << drawn.Dump();
    }
    EXPECT_EQ(h.Current(), FORM_FREE_SPACE);
}

// The menu sets no text size of its own but the language key's: back from a game's
// level-select, its texts keep the size that screen left.
TEST(TitlesDrawn, MenuTextsKeepTheSizeTheScreenBeforeLeft) {
    GameHarness h;
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(2);
    h.Press(KEY_BACK);
    h.Frames(1);
    h.Release(KEY_BACK);
    ASSERT_EQ(h.Current(), FORM_MAIN_MENU);
    EXPECT_TRUE(DrewExactlyTexts(DrawFrames(h), "main menu after the demolition level-select",
                                 {{"Eceキーで終了", 5, 550, 0x000000, 25},
                                  {"どれかクリックしてください。", 5, 5, 0x828200, 25},
                                  {"L: 日本語 / English", 700, 552, 0x000000, 20}}));
}

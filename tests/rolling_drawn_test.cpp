// What the rolling screens show, read from the draw log: the texts of every screen
// and page, the outcome plate, the pictures under them and where the blind leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FormId.h"
#include "app/ScreenRow.h"
#include "games/rolling/RollingGame.h"
#include "games/rolling/RollingGame_Tutorial.h"
#include "tests/support/RollingFixture.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/ScreenLayout.h"

using namespace rolling_test;

namespace {

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0xFF0000;
constexpr const char* kBackground = "picture\\game2\\木と一本道.JPG";
constexpr const char* kPlate = "picture\\得点板.bmp";

const std::vector<SeenText> kStageHelp = {
    {"BackSpaseキー:メニュー", 5, 5, kBlack, 25},
    {"Enterキー:リトライ", 5, 40, kBlack, 25},
};

std::vector<SeenText> WithHelp(std::vector<SeenText> first) {
    first.insert(first.end(), kStageHelp.begin(), kStageHelp.end());
    return first;
}

// Takes the ball away and puts a still one with the same id at (x, y): the stage's
// next off-screen test sees it there.
void PlaceBall(GameHarness& h, int id, int x, int y) {
    h.World().RemoveBody(id);
    h.World().AddStaticCircle(x, y, 30, 0, 0, 0, 0, id, false);
}

struct Stage {
    const char* name;
    int formId;
};
const Stage kStages[] = {
    {"level 1", ScreenNamed("rolling-1")},
    {"level 2", ScreenNamed("rolling-2")},
    {"level 3", ScreenNamed("rolling-3")},
    {"versus", ScreenNamed("rolling-versus")},
};

TEST(RollingDrawn, StageShowsTheOutcomeWordOnThePlateOverTheBodies) {
    enum Off { None, Rival, Player, Both, RivalThenPlayer, PlayerThenRival };
    struct Case {
        const char* what;
        Off off;
        const char* word;  // nullptr: no plate
    };
    const Case cases[] = {
        {"undecided", None, nullptr},
        {"rival off", Rival, "くりあ"},
        {"player off", Player, "あうと"},
        {"both off in one frame", Both, "あうと"},
        {"rival off, then the player", RivalThenPlayer, "くりあ"},
        {"player off, then the rival", PlayerThenRival, "あうと"},
    };
    GameHarness h;
    for (const Stage& stage : kStages) {
        h.GoTo(stage.formId);
        h.Frames(1);
        auto& form = h.FormAs<RollingGame>(stage.formId);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(stage.name) + ", " + c.what);
            // A fresh attempt in a fresh visit, so that no hint has come up after failed tries.
            h.Tap(KEY_BACK);
            ASSERT_TRUE(h.HoldUntilScreen(KEY_F1 + (stage.formId - ScreenNamed("rolling-1")), stage.formId));
            if (c.off == Rival || c.off == Both || c.off == RivalThenPlayer) PlaceBall(h, form.rivalBallId, -100, 300);
            if (c.off == Player || c.off == Both || c.off == PlayerThenRival) PlaceBall(h, form.playerBallId, 1000, 300);
            h.Frames(1);
            if (c.off == RivalThenPlayer) PlaceBall(h, form.playerBallId, 1000, 300);
            if (c.off == PlayerThenRival) PlaceBall(h, form.rivalBallId, -100, 300);
            const DrawnFrame frame = DrawFrames(h, 2);

            const std::vector<SeenText> texts =
                c.word ? WithHelp({{c.word, 340, 210, kWhite, 80}}) : kStageHelp;
            EXPECT_TRUE(DrewExactlyTexts(frame, texts));

            const auto backgrounds = frame.PicturesOf(kBackground);
            ASSERT_EQ(backgrounds.size(), 1u) << frame.Dump();
            EXPECT_EQ(backgrounds[0].mode, kit_test::PictureMode::Plain);
            EXPECT_EQ(backgrounds[0].x1, 0);
            EXPECT_EQ(backgrounds[0].y1, 0);
            EXPECT_FALSE(backgrounds[0].transparent);
            EXPECT_EQ(frame.IndexOfPicture(kBackground), 1) << "first, right after the clear\n" << frame.Dump();

            const auto plates = frame.PicturesOf(kPlate);
            if (!c.word) {
                EXPECT_TRUE(plates.empty()) << frame.Dump();
                continue;
            }
            ASSERT_EQ(plates.size(), 1u) << frame.Dump();
            EXPECT_EQ(plates[0].mode, kit_test::PictureMode::Plain);
            EXPECT_EQ(plates[0].x1, 300);
            EXPECT_EQ(plates[0].y1, 150);
            EXPECT_TRUE(plates[0].transparent);
            // Bodies first, then the plate, then its word on top.
            const auto& calls = frame.Calls();
            const int plate = frame.IndexOfPicture(kPlate);
            int lastBody = -1, word = -1;
            for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
                if (calls[i].kind == kit_test::DrawKind::Picture && calls[i].mode == kit_test::PictureMode::Rotated)
                    lastBody = i;
                if (calls[i].kind == kit_test::DrawKind::Text && calls[i].what == c.word) word = i;
            }
            EXPECT_LT(lastBody, plate) << frame.Dump();
            EXPECT_LT(plate, word) << frame.Dump();
        }
        h.Tap(KEY_BACK);  // leaves the stage empty for the next one
    }
}

TEST(RollingDrawn, BallCountsAsGoneJustPastTheScreensMargins) {
    // Past the left or right edge by more than 30 pixels, below the bottom, or more
    // than 600 pixels above the top.
    struct Case {
        bool rival;  // whose ball: the rival's wins, the player's loses
        int x, y;
        const char* word;
    };
    const Case cases[] = {
        {true, -30, 300, nullptr},  {true, -31, 300, "くりあ"},  {true, 930, 300, nullptr},
        {true, 931, 300, "くりあ"}, {true, 450, 600, nullptr},   {true, 450, 601, "くりあ"},
        {true, 450, -600, nullptr}, {true, 450, -601, "くりあ"}, {false, -31, 300, "あうと"},
        {false, 930, 300, nullptr}, {false, 450, 601, "あうと"}, {false, 450, -601, "あうと"},
    };
    GameHarness h;
    h.World().ChangeGravity(0, 0);  // the other ball stays where it starts
    h.GoTo(ScreenNamed("rolling-1"));
    h.Frames(1);
    auto& stage = h.FormAs<RollingGame>(ScreenNamed("rolling-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rival ? "rival" : "player") + " at (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + ")");
        // A fresh attempt in a fresh visit, so that no hint has come up after failed tries.
        h.Tap(KEY_BACK);
        ASSERT_TRUE(h.HoldUntilScreen(KEY_F1, ScreenNamed("rolling-1")));
        PlaceBall(h, c.rival ? stage.rivalBallId : stage.playerBallId, c.x, c.y);
        const DrawnFrame frame = DrawFrames(h, 1);
        EXPECT_TRUE(DrewExactlyTexts(frame, c.word ? WithHelp({{c.word, 340, 210, kWhite, 80}}) : kStageHelp));
    }
}

TEST(RollingDrawn, LevelSelectSceneAndTutorialPageTexts) {
    {
        SCOPED_TRACE("level-select");
        GameHarness h;
        h.GoTo(FORM_ROLLING_MENU);
        const DrawnFrame frame = DrawFrames(h, 2);
        EXPECT_EQ(frame.IndexOfPicture(kBackground), 1) << frame.Dump();
        EXPECT_EQ(frame.PicturesOf("picture\\game2\\Title.bmp").size(), 1u) << "the title ball";
    }

    const SeenText next = {"スペースキー:次へ", 5, 550, kBlack, 25};
    const SeenText hint = {"動かせます。", 700, 550, kRed, 25};
    const std::vector<std::vector<SeenText>> pages = {
        {{"　飛んだり転がったりするげえむにようこそ。", 5, 5, kBlack, 25}, next},
        {{"　このゲームは球体を動かしてゴールするゲームです。", 5, 5, kBlack, 25}, next},
        {{"　→または←キーで青色の(´･ω･`)のボールが回転します。", 5, 5, kBlack, 25}, next, hint},
        {{"　↑キーで球体がはねます。連打すると高く跳びます。", 5, 5, kBlack, 25}, next, hint},
        {{"　これらの操作でオレンジ色の(-ω-)のボールを自分より先に", 5, 5, kBlack, 25},
         {"画面外に落とせばゲームクリアになります。", 5, 40, kBlack, 25},
         next,
         hint},
        {{"　以上でチュートリアルを終了します。楽しんでいってください。", 5, 5, kBlack, 25},
         {"スペースキー:はねたり転がったりするげえむメニューへ", 5, 550, kBlack, 25}},
    };
    GameHarness h;
    h.GoTo(FORM_ROLLING_TUTORIAL);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("tutorial page " + std::to_string(page));
        if (page > 0) h.Tap(KEY_SPACE);
        const DrawnFrame frame = DrawFrames(h, 1);
        EXPECT_TRUE(DrewExactlyTexts(frame, pages[page]));
        EXPECT_EQ(frame.IndexOfPicture(kBackground), 1) << frame.Dump();
        EXPECT_EQ(frame.PicturesOf("picture\\game2\\プレイヤ.bmp").size(), 1u) << "the practice ball";
    }
}

// The frame in which a screen hands over: whether it captured itself and which
// picture the blind then revealed over the capture.
TEST(RollingDrawn, OnlyTheWaysOutThroughTheBlindRevealTheirPicture) {
    struct Case {
        const char* what;
        int formId;
        int key;
        int pressesBefore;   // Space presses before the one that leaves (tutorial)
        int next;
        const char* revealed;  // nullptr: no blind
    };
    const Case cases[] = {
        {"tutorial, last Space", FORM_ROLLING_TUTORIAL, KEY_SPACE, 5, FORM_ROLLING_MENU, kBackground},
        {"stage, BackSpace", ScreenNamed("rolling-2"), KEY_BACK, 0, FORM_ROLLING_MENU, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        h.GoTo(c.formId);
        h.Frames(2);
        for (int i = 0; i < c.pressesBefore; ++i) h.Tap(c.key);
        h.Press(c.key);
        // The tutorial's last press shows the empty page 6 with the blind, and leaves a frame later.
        const DrawnFrame frame = DrawFrames(h, 1);
        h.Release(c.key);
        if (c.formId == FORM_ROLLING_TUTORIAL) h.Frames(1);
        EXPECT_EQ(h.Current(), c.next);

        const auto captures = frame.OfKind(kit_test::DrawKind::Capture);
        if (!c.revealed) {
            EXPECT_TRUE(captures.empty()) << frame.Dump();
            continue;
        }
        ASSERT_EQ(captures.size(), 1u) << frame.Dump();
        int capture = -1, revealed = 0;
        const auto& calls = frame.Calls();
        for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
            if (calls[i].kind == kit_test::DrawKind::Capture) capture = i;
            if (capture >= 0 && calls[i].kind == kit_test::DrawKind::Picture && calls[i].what == c.revealed) ++revealed;
        }
        EXPECT_GT(revealed, 0) << "revealed after the capture: " << c.revealed;
        if (c.formId == FORM_ROLLING_TUTORIAL) EXPECT_TRUE(frame.Texts().empty()) << "page 6 has no text";
    }
}

}  // namespace

// What the sandbox shows: the explanation panel, the key help, the action board with the
// action's name, the launch arrow and spin mark, the cursor picture of every action and
// moment, the yo-yo's string, and the blind back to the main menu.
#include <gtest/gtest.h>

#include "tests/support/SandboxFixture.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/ScreenLayout.h"

namespace {

// Colours are written 0xRRGGBB, the form in which the draw log records them, so they can be
// compared as plain integers.
constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x64FF64;  // (100, 255, 100)

// The texts that stand on the play screen whichever action is chosen, each as text, x, y, colour
// and size. The list is built once and handed out by const reference, so a caller that needs more
// texts has to copy it first.
const std::vector<SeenText>& PlayingTexts() {
    static const std::vector<SeenText> texts = {
        {"BackSpaseキー:メインメニューへ", 5, 5, kWhite, 20},
        {"Enterキー:クリア", 5, 35, kWhite, 20},
        {"方向キー:発射方向", 5, 65, kWhite, 20},
        {"Spaseキー:物体回転設置", 5, 95, kWhite, 20},
        {"S:保存　L:読込　Z:戻す　Tab:スロット1", 5, 125, kWhite, 20},
        {"クリック:実行　右クリック:次へ", 540, 25, kWhite, 20},
    };
    return texts;
}

// Copies the standing texts, then adds the action's name on the board at (540, 60) in size 30, and
// after it the marks in the order given. The copy keeps one test's marks out of the shared list,
// and with no marks the result describes a screen with no key held.
std::vector<SeenText> Playing(const std::string& actionName, std::vector<SeenText> marks = {}) {
    std::vector<SeenText> texts = PlayingTexts();
    texts.push_back({actionName, 540, 60, kWhite, 30});
    texts.insert(texts.end(), marks.begin(), marks.end());
    return texts;
}

// The last picture of the frame is the cursor's, centred on the cursor, as it is.
::testing::AssertionResult CursorIs(const DrawnFrame& frame, const std::string& path, int x, int y) {
    // Walks the records from the newest back, because the cursor has to lie on top of every other
    // picture. Texts, segments and other records after it are passed over.
    const auto& calls = frame.Calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->kind != kit_test::DrawKind::Picture) continue;
        if (it->what == path && it->mode == kit_test::PictureMode::Rotated && it->x1 == x && it->y1 == y &&
            it->angle == 0.0 && it->scale == 1.0 && !it->flip && it->transparent)
            return ::testing::AssertionSuccess();
        // The first picture met decides the result either way. A correct cursor picture with
        // another one drawn over it therefore fails, and the message names the picture that
        // covered it.
        return ::testing::AssertionFailure() << "last picture: " << kit_test::Describe(*it) << "; wanted \"" << path
                                             << "\" about (" << x << ", " << y << ")";
    }
    return ::testing::AssertionFailure() << "no picture drawn";
}

TEST(FreespaceDrawn, ThePanelExplainsTheSandbox) {
    SandboxFixture f(/*closePanel=*/false);
    const DrawnFrame frame = DrawFrames(f.h);
    const auto& calls = frame.Calls();
    // Stops the test here if the frame is too short, since calls[1] is read next.
    ASSERT_GE(calls.size(), 2u);
    // The background has to be the second record of the frame, so that the panel and its texts,
    // drawn later, lie over it.
    EXPECT_EQ(kit_test::Describe(calls[1]), "picture \"picture\\game4\\背景.JPG\" at (0, 0)-(900, 600)");
    const auto board = frame.PicturesOf("picture\\game4\\メニュー板.bmp");
    ASSERT_EQ(board.size(), 1u) << frame.Dump();
    EXPECT_EQ(board[0].x1, 50);
    EXPECT_EQ(board[0].y1, 50);
    EXPECT_TRUE(board[0].transparent);
    EXPECT_TRUE(frame.PicturesOf("picture\\game4\\行動板.bmp").empty()) << "no action board behind the panel";
    // The list is exact: while the panel is open the play screen's key help and action name must
    // be absent. The line at (5, 5) stands where the BackSpace help appears during play.
    EXPECT_TRUE(DrewExactlyTexts(frame, {
                                            {"★ふりーすぺーす★", 150, 100, 0x646464, 60},
                                            {"ここはいろんな箱や玉を出して自由に遊ぶところです。", 80, 200, 0, 25},
                                            {"右クリックでやることを選択して、クリックで実行します。", 80, 250, 0, 25},
                                            {"箱や玉は十字、スペースキーと組み合わせると、", 80, 350, 0, 25},
                                            {"「力」を加えて発射したりできます。", 80, 400, 0, 25},
                                            {"Sキーで保存、Lキーで読込、Zキーでひとつ戻せます。", 80, 450, 0, 25},
                                            {"Spaseキー:説明終了", 5, 5, kWhite, 25},
                                        }));
}

// Every action: its name on the board and its picture under the cursor.
TEST(FreespaceDrawn, EachActionShowsItsNameAndCursor) {
    struct Shown {
        const char* name;
        const char* cursor;
    };
    const Shown actions[] = {
        {"小ブロック設置", "picture\\game4\\ブロック小.bmp"}, {"中ブロック設置", "picture\\game4\\ブロック中.bmp"},
        {"大ブロック設置", "picture\\game4\\ブロック大.bmp"}, {"小玉設置", "picture\\game4\\玉小.bmp"},
        {"中玉設置", "picture\\game4\\玉中.bmp"},             {"大玉設置", "picture\\game4\\玉大.bmp"},
        {"車設置", "picture\\game4\\車体.bmp"},               {"大爆発", "picture\\game4\\ボム.bmp"},
        {"引き寄せる", "picture\\game4\\磁石.bmp"},           {"ヨーヨー", "picture\\game4\\ヨーヨー.bmp"},
        {"無重力だ!", "picture\\game4\\重力シンボル.bmp"},
    };
    SandboxFixture f;
    f.MoveTo(321, 234);
    // The loop below indexes the table by action number, so the rows must follow the sandbox's own
    // order and match its count. An action added to the sandbox stops the test here instead of
    // reading past the table.
    ASSERT_EQ(std::size(actions), static_cast<std::size_t>(sandbox::kActionCount));
    // Nothing is selected beforehand: the test relies on a new sandbox starting at action 0, and
    // each right click moves one action on.
    for (int a = 0; a < sandbox::kActionCount; ++a) {
        SCOPED_TRACE(actions[a].name);
        const DrawnFrame frame = DrawFrames(f.h);
        EXPECT_TRUE(DrewExactlyTexts(frame, Playing(actions[a].name)));
        EXPECT_TRUE(CursorIs(frame, actions[a].cursor, 321, 234));
        const auto board = frame.PicturesOf("picture\\game4\\行動板.bmp");
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0].x1, 500);
        EXPECT_EQ(board[0].y1, 0);
        EXPECT_TRUE(board[0].transparent);
        // Eleven actions need ten steps. Skipping the click after the last one leaves the gravity
        // switch selected for the left click below.
        if (a < 10) f.h.Click(321, 234, MOUSE_RIGHT);
    }
    // With gravity off the switch names its way back.
    f.h.Click(321, 234, MOUSE_LEFT);
    // Only the name changes once gravity is off; the cursor keeps the same picture.
    const DrawnFrame off = DrawFrames(f.h);
    EXPECT_TRUE(DrewExactlyTexts(off, Playing("重力を元に戻す")));
    EXPECT_TRUE(CursorIs(off, "picture\\game4\\重力シンボル.bmp", 321, 234));
}

// The held arrow shows as a green arrow at the board's right end, Space as "回転!".
TEST(FreespaceDrawn, LaunchArrowAndSpinMark) {
    // Keys held together in one frame, and the marks that frame must show. Each case needs at
    // least one mark, because the trace label is taken from the first.
    struct Case {
        std::vector<int> keys;
        std::vector<SeenText> marks;
    };
    // Two arrows held together still give one mark: up wins over left, right over down, and down
    // over left. Space has its own place at x 760, so its mark appears beside an arrow's.
    const Case cases[] = {
        {{KEY_UP}, {{"↑", 850, 60, kGreen, 30}}},
        {{KEY_RIGHT}, {{"→", 850, 60, kGreen, 30}}},
        {{KEY_DOWN}, {{"↓", 850, 60, kGreen, 30}}},
        {{KEY_LEFT}, {{"←", 850, 60, kGreen, 30}}},
        {{KEY_LEFT, KEY_UP}, {{"↑", 850, 60, kGreen, 30}}},
        {{KEY_DOWN, KEY_RIGHT}, {{"→", 850, 60, kGreen, 30}}},
        {{KEY_LEFT, KEY_DOWN}, {{"↓", 850, 60, kGreen, 30}}},
        {{KEY_SPACE}, {{"回転!", 760, 60, kGreen, 30}}},
        {{KEY_DOWN, KEY_SPACE}, {{"↓", 850, 60, kGreen, 30}, {"回転!", 760, 60, kGreen, 30}}},
    };
    SandboxFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.front().text);
        for (int key : c.keys) f.h.Press(key);
        const DrawnFrame frame = DrawFrames(f.h);
        for (int key : c.keys) f.h.Release(key);
        EXPECT_TRUE(DrewExactlyTexts(frame, Playing("小ブロック設置", c.marks)));
        // A frame with the keys up separates the cases, so the sandbox sees them released before
        // the next case presses its own.
        f.h.Frames(1);
    }
}

// The explosion's frame shows the blast under the cursor; holding the yo-yo shows the
// string from the cursor to the yo-yo's centre and the empty cursor.
TEST(FreespaceDrawn, BlastAndStringUnderTheCursor) {
    SandboxFixture f;
    f.Select(Sandbox::EXPLOSION);
    f.MoveTo(400, 300);
    f.h.PressMouse(MOUSE_LEFT);
    const DrawnFrame blast = DrawFrames(f.h);
    EXPECT_TRUE(CursorIs(blast, "picture\\game4\\爆風.bmp", 400, 300));
    // The button is still down here, so this frame also shows that holding it does not keep the
    // blast on screen.
    const DrawnFrame after = DrawFrames(f.h);
    EXPECT_TRUE(CursorIs(after, "picture\\game4\\ボム.bmp", 400, 300)) << "the blast shows for its frame only";
    f.h.ReleaseMouse(MOUSE_LEFT);
    // The sandbox has to see the button up for a frame, so that the yo-yo grab below starts with a
    // new press.
    f.h.Frames(1);

    f.h.World().ChangeGravity(0, 0);
    f.GrabYoyoAt(300, 200, 3);
    // The cursor goes 60 px right and 80 px down from the grab point, 100 px in all, which keeps
    // the two ends of the string apart.
    f.h.MoveMouse(360, 280);
    f.h.Frames(1);
    const DrawnFrame held = DrawFrames(f.h);
    // The yo-yo is moving, so its centre is read from the world and not written as a number. No
    // frame may run between the drawing and this read, or the string's end would no longer match.
    const PixelPoint yoyo = f.h.World().GetBodyPosition(f.sandbox.yoyoId);
    const auto strings = held.Segments();
    ASSERT_EQ(strings.size(), 1u) << held.Dump();
    // Comparing the descriptions makes a failure print both segments in readable form. The
    // expected one is white, 1 thick, and runs from the cursor to the yo-yo.
    EXPECT_EQ(kit_test::Describe(strings[0]), kit_test::Describe([&] {
                  kit_test::DrawCall c;
                  c.kind = kit_test::DrawKind::Segment;
                  c.x1 = 360, c.y1 = 280, c.x2 = yoyo.x, c.y2 = yoyo.y, c.colour = kWhite, c.size = 1;
                  return c;
              }()));
    EXPECT_TRUE(CursorIs(held, "picture\\game4\\ダミー.bmp", 360, 280));
    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(1);
    const DrawnFrame released = DrawFrames(f.h);
    EXPECT_TRUE(released.Segments().empty());
    EXPECT_TRUE(CursorIs(released, "picture\\game4\\ヨーヨー.bmp", 360, 280));
}

// BackSpace: the blind reveals the main menu's background.
TEST(FreespaceDrawn, BackSpacePlaysTheBlindToTheMainMenu) {
    SandboxFixture f;
    EXPECT_EQ(BlindTarget(DrawFrames(f.h)), "");
    f.h.Press(KEY_BACK);
    // The form change and the blind both belong to this one call: no further frame runs before the
    // current form is checked.
    const DrawnFrame frame = DrawFrames(f.h);
    f.h.Release(KEY_BACK);
    EXPECT_EQ(f.h.Current(), FORM_MAIN_MENU);
    EXPECT_EQ(BlindTarget(frame), "picture\\menu\\menu_back.bmp") << frame.Dump();
}

}  // namespace

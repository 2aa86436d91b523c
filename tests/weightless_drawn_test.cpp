// What the weightlessness screens show: their texts (words, places, colours, sizes), the
// background and outcome plate, and the picture each blind reveals.
#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/WeightlessFixture.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kCyan = 0x00FFFF;
constexpr const char* kSpace = "picture\\game3\\宇宙.jpg";
constexpr const char* kPlate = "picture\\得点板.bmp";

class WeightlessDrawn : public WeightlessTest {};

// Gives the position in drawing order of the first text call that matches the whole string, or -1.
// It counts over all draw calls, so the result can be compared with a picture's index.
int IndexOfText(const DrawnFrame& frame, const std::string& text) {
    const auto& calls = frame.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == kit_test::DrawKind::Text && calls[i].what == text) return static_cast<int>(i);
    return -1;
}

// The background fills the screen first, then the bodies, then the words.
::testing::AssertionResult BackgroundFirst(const DrawnFrame& frame, kit_test::PictureMode mode) {
    // Only the first call that isn't a clear decides: the loop returns success or failure on it,
    // so a background drawn after something else still fails.
    for (const auto& call : frame.Calls()) {
        if (call.kind == kit_test::DrawKind::Clear) continue;
        // The picture must be opaque and cover 0, 0 to 900, 600. The mode is left to the caller
        // because the level-select and tutorial stretch it, while the levels draw it plain.
        if (call.kind == kit_test::DrawKind::Picture && call.what == kSpace && call.mode == mode && call.x1 == 0 &&
            call.y1 == 0 && call.x2 == 900 && call.y2 == 600 && !call.transparent)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "first drawn: " << kit_test::Describe(call);
    }
    // Reached when the frame holds no calls, or nothing but clears.
    return ::testing::AssertionFailure() << "nothing drawn";
}

TEST_F(WeightlessDrawn, LevelSelectStretchesSpaceOverTheWindowFirst) {
    OpenLevelSelect();
    const DrawnFrame frame = DrawFrames(h);
    EXPECT_TRUE(BackgroundFirst(frame, kit_test::PictureMode::Stretched)) << frame.Dump();
    EXPECT_EQ(BlindTarget(frame), "");
}

// Page by page, the words the tutorial shows, and the blind onto the level-select's
// background after the last page.
TEST_F(WeightlessDrawn, TutorialPagesSayTheirText) {
    const std::string next = "スペースキー:次へ";
    // Shown on pages 2 to 6, the ones between the first arrow-key prompt and the closing page.
    const SeenText canMove = {"動かせます。", 700, 550, kCyan, 25};
    // The outer index is the page number, 0 to 7. Each list must be complete, since the comparison
    // below also rejects extra texts.
    const std::vector<std::vector<SeenText>> pages = {
        {{"　宇宙を漂うげえむにようこそ。", 5, 5, kWhite, 25}, {next, 5, 550, kWhite, 25}},
        {{"　このゲームは簡単に言ってしまえばイライラボーです。", 5, 5, kWhite, 25}, {next, 5, 550, kWhite, 25}},
        {{"　方向キーを押してみてください。", 5, 5, kWhite, 25}, {"方向キー:次へ", 5, 550, kWhite, 25}, canMove},
        {{"　ﾟДﾟのブロックに「力」を加えることができます。", 5, 5, kWhite, 25}, {next, 5, 550, kWhite, 25}, canMove},
        {{"　このようにﾟДﾟを動かして宇宙空間から脱出できればクリアです。", 5, 5, kWhite, 25},
         {next, 5, 550, kWhite, 25},
         canMove},
        {{"　脱出する前に他の物体にぶつかってしまうと暴走してアウトに", 5, 5, kWhite, 25},
         {"なってしまいます。", 5, 45, kWhite, 25},
         {next, 5, 550, kWhite, 25},
         canMove},
        {{"　また、物体によっては自ら引力を発して、ﾟДﾟを引き寄せようとする", 5, 5, kWhite, 25},
         {"物体も存在します。", 5, 45, kWhite, 25},
         {next, 5, 550, kWhite, 25},
         canMove},
        {{"　以上でチュートリアルを終了します。楽しんでいってください。", 5, 5, kWhite, 25},
         {"スペースキー:ぶっ飛ばしげえむメニューへ", 5, 550, kWhite, 25}},
    };
    OpenLevelSelect();
    Choose(KEY_T, FORM_WEIGHTLESS_TUTORIAL);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const DrawnFrame frame = DrawFrames(h);
        EXPECT_TRUE(BackgroundFirst(frame, kit_test::PictureMode::Stretched));
        EXPECT_TRUE(DrewExactlyTexts(frame, pages[page]));
        // Page 2 asks for an arrow key, so Space is not used there. The last page is not turned
        // here, because the frame that follows it has to be captured with the key still down.
        if (page + 1 < pages.size()) h.Tap(page == 2 ? KEY_DOWN : KEY_SPACE);
    }
    // The last Space shows page 8: no words, and the blind onto the weightless background.
    h.Press(KEY_SPACE);
    const DrawnFrame leaving = DrawFrames(h);
    h.Release(KEY_SPACE);
    EXPECT_TRUE(leaving.Texts().empty()) << leaving.Dump();
    EXPECT_EQ(BlindTarget(leaving), kSpace);
}

// Every level shows its key help over the background; once decided, the plate with the
// outcome word on it.
TEST_F(WeightlessDrawn, LevelsShowKeyHelpAndTheOutcomeOnThePlate) {
    const std::vector<SeenText> help = {{"BackSpaseキー:メニュー", 5, 5, kWhite, 25},
                                        {"Enterキー:リトライ", 5, 40, kWhite, 25}};
    OpenLevelSelect();
    const std::pair<int, int> levels[] = {{KEY_F1, ScreenNamed("weightlessness-1")},
                                          {KEY_F2, ScreenNamed("weightlessness-2")},
                                          {KEY_F3, ScreenNamed("weightlessness-3")},
                                          {KEY_F4, ScreenNamed("weightlessness-4")}};
    for (auto [key, form] : levels) {
        SCOPED_TRACE(form);
        Choose(key, form);
        const DrawnFrame frame = DrawFrames(h);
        EXPECT_TRUE(BackgroundFirst(frame, kit_test::PictureMode::Plain)) << frame.Dump();
        EXPECT_TRUE(DrewExactlyTexts(frame, help));
        EXPECT_TRUE(frame.PicturesOf(kPlate).empty());
        // Back to the level-select, where the next level's key is read.
        h.Tap(KEY_BACK);
    }

    // Lost: straight up into the bar above the start.
    auto& level = h.FormAs<WeightlessnessGame>(ScreenNamed("weightlessness-1"));
    // The block's id is read only after this entry, when the pilot is made.
    Choose(KEY_F1, ScreenNamed("weightlessness-1"));
    {
        BlockPilot pilot(h, level.playerBlockId);
        pilot.Hold({.up = true});
        // The block's top edge starts at y = 170 and the bar's lower edge is at y = 120, so 50
        // pixels of thrust upwards are enough. The limit of 60 frames keeps a miss from hanging
        // the test.
        for (int f = 0; f < 60 && !level.decided; ++f) h.Frames(1);
    }
    const DrawnFrame lost = DrawFrames(h);
    const auto plates = lost.PicturesOf(kPlate);
    // Must stop the test on failure, as plates[0] is read next.
    ASSERT_EQ(plates.size(), 1u) << lost.Dump();
    EXPECT_EQ(plates[0].x1, 300);
    EXPECT_EQ(plates[0].y1, 150);
    EXPECT_EQ(plates[0].mode, kit_test::PictureMode::Plain);
    EXPECT_TRUE(plates[0].transparent);
    // The outcome word goes last, after the key help, so that the win below can swap it through
    // back().
    std::vector<SeenText> outcome = help;
    outcome.push_back({"あうと", 340, 210, kWhite, 80});
    EXPECT_TRUE(DrewExactlyTexts(lost, outcome));
    // A later call paints over an earlier one. A missing word gives -1 and fails here too.
    EXPECT_LT(lost.IndexOfPicture(kPlate), IndexOfText(lost, "あうと")) << "the word goes on the plate";

    // Won: through the corridor and out on the right.
    h.Tap(KEY_RETURN);
    {
        BlockPilot pilot(h, level.playerBlockId);
        // Each push adds 12.5 px/s per frame: 22 frames down give 275 px/s, and 22 up take it away
        // again. That moves the block about 100 pixels, from y = 200 to the corridor's middle at
        // 300, while the speed to the right grows to 550 px/s.
        pilot.HoldFor({.right = true, .down = true}, 22);
        pilot.HoldFor({.right = true, .up = true}, 22);
    }
    // No key is needed now: without gravity the block coasts from about x = 400 and passes the
    // right edge in roughly 60 frames, well within the limit.
    for (int f = 0; f < 120 && !level.decided; ++f) h.Frames(1);
    ASSERT_TRUE(level.cleared);
    const DrawnFrame won = DrawFrames(h);
    EXPECT_EQ(won.PicturesOf(kPlate).size(), 1u);
    // Only the word differs from the loss; place, colour and size stay the same.
    outcome.back().text = "くりあ";
    EXPECT_TRUE(DrewExactlyTexts(won, outcome));
}

}  // namespace

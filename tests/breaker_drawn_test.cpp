// What the player sees on the demolition screens, read from the draw log: key
// help, tutorial pages, the aim line, the score board and its percentage, and
// which picture each blind reveals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/breaker/BreakerGame_Tutorial.h"
#include "screens/ScreenTable.h"
#include "tests/support/BreakerFixture.h"
#include "tests/support/ScreenLayout.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kAimColour = 0x969600;
const std::string kBackground = "picture\\game1\\T\\TBac.bmp";
const std::string kScoreBoard = "picture\\得点板.bmp";
const std::string kMenuBack = "picture\\menu\\menu_back.bmp";

const std::vector<SeenText> kLevelHelp = {{"BackSpaseキー:メニュー", 5, 5, kWhite, 25},
                                              {"Enterキー:リトライ", 5, 40, kWhite, 25}};

// With newBest, the line under a score that beats the level's best (the first
// score above 0 in a game does).
std::vector<SeenText> LevelHelpAndScore(const std::string& score, bool newBest = false) {
    std::vector<SeenText> texts = kLevelHelp;
    texts.push_back({score, 360, 210, kWhite, 80});
    if (newBest) texts.push_back({"しんきろく！", 382, 305, kWhite, 26});
    return texts;
}

// The frame starts with the family's background, whole and opaque, under every text.
::testing::AssertionResult StartsWithBackground(const DrawnFrame& frame) {
    const auto shown = frame.ShownPictures();
    const int firstText = frame.IndexOf(kit_test::DrawKind::Text);
    if (!shown.empty() && shown[0].what == kBackground && shown[0].x1 == 0 && shown[0].y1 == 0 &&
        shown[0].mode == kit_test::PictureMode::Plain && !shown[0].transparent &&
        (firstText < 0 || firstText > frame.IndexOfPicture(kBackground)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame does not start with the background:\n"
                                         << frame.Dump();
}

// The score board, where it belongs, or none.
::testing::AssertionResult ScoreBoardShown(const DrawnFrame& frame, bool shown) {
    const auto boards = frame.PicturesOf(kScoreBoard);
    if (!shown) {
        if (boards.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a score board is drawn:\n" << frame.Dump();
    }
    // Over every body, under the percentage.
    const auto pictures = frame.OfKind(kit_test::DrawKind::Picture);
    // The percentage is the last 80-pixel text (a new best adds a smaller line under it).
    int percentage = -1;
    for (std::size_t i = 0; i < frame.Calls().size(); ++i)
        if (frame.Calls()[i].kind == kit_test::DrawKind::Text && frame.Calls()[i].size == 80)
            percentage = static_cast<int>(i);
    const bool onTop = !pictures.empty() && pictures.back().what == kScoreBoard &&
                       percentage > frame.IndexOfPicture(kScoreBoard);
    if (boards.size() == 1 && boards[0].x1 == 300 && boards[0].y1 == 150 &&
        boards[0].mode == kit_test::PictureMode::Plain && boards[0].transparent && onTop)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no see-through score board at (300, 150) over the bodies and under the percentage:\n"
           << frame.Dump();
}


// The world as the rules see it, worked out here from the bodies themselves.
struct Census {
    int fallen = 0;        // outside the counting area, ball's own test taken off
    bool settled = true;   // every dynamic body on the screen asleep
};
Census TakeCensus(const PhysicsWorld& world, int ballId) {
    Census c;
    for (const BodySnapshot& b : world.Snapshot()) {
        if (b.id == kGroundBodyId) continue;
        const int x = static_cast<int>(b.xPx), y = static_cast<int>(b.yPx);
        if (x < -50 || x > 850 || y < 0 || y > 700) ++c.fallen;
        if (b.id == ballId && (x < -30 || x > 930 || y > 600 || y < -600)) --c.fallen;
        if (!b.isStatic && x > 0 && x < 900 && y > 0 && y < 600 && b.isAwake) c.settled = false;
    }
    return c;
}

std::string Percent(int fallen, int blocks) {
    return std::to_string(static_cast<int>(static_cast<double>(fallen) / blocks * 100)) + "％";
}

// Enters a level (cursor far away) and runs it until everything rests.
void EnterAndSettle(GameHarness& h, int formId, int ballId) {
    h.MoveMouse(0, 0);
    h.GoTo(formId);
    h.Frames(2);
    ASSERT_TRUE(h.RunUntil([&] { return TakeCensus(h.World(), ballId).settled; }, 2998))
        << "the level never came to rest";
}

// Level 1's top middle block hops in place every third of a second, as a block
// rocking on the rolling ball or a creeping heap would: the scene never rests.
void HopTheTopBlock(GameHarness& h, int frame) {
    constexpr int kTopMiddleBlock = 4;
    BodySnapshot block;
    if (frame % 20 != 0 || !h.World().GetBodySnapshot(kTopMiddleBlock, &block)) return;
    h.World().PushBody(kTopMiddleBlock, 0, -block.mass * 60 * 1.0f, 0);  // 1 m/s upward for one step
}

}  // namespace

TEST(BreakerDrawn, LevelSelectDrawsTheBoardOverTheBackground) {
    GameHarness h;
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(5);
    const DrawnFrame frame = DrawFrames(h);
    EXPECT_TRUE(StartsWithBackground(frame));
    // The walls have no picture; the board is drawn at its centre, turned with it.
    const auto shown = frame.ShownPictures();
    ASSERT_EQ(shown.size(), 2u) << frame.Dump();
    BodySnapshot board;
    ASSERT_TRUE(h.World().GetBodySnapshot(3, &board));
    EXPECT_EQ(shown[1].what, "picture\\game1\\Title.bmp");
    EXPECT_EQ(shown[1].x1, static_cast<int>(board.xPx));
    EXPECT_EQ(shown[1].y1, static_cast<int>(board.yPx));
    EXPECT_NEAR(shown[1].angle, board.angleRad, 1e-6);
    EXPECT_EQ(frame.IndexOf(kit_test::DrawKind::Capture), -1);
}

// Leaving for the main menu, the screen is captured after its key help and the blind
// uncovers the main menu's background over it.
TEST(BreakerDrawn, TheBlindToTheMainMenuCoversTheKeyHelp) {
    GameHarness h;
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(2);
    h.Press(KEY_BACK);
    const DrawnFrame frame = DrawFrames(h);
    h.Release(KEY_BACK);
    ASSERT_EQ(h.Current(), FORM_MAIN_MENU);
    const int capture = frame.IndexOf(kit_test::DrawKind::Capture);
    ASSERT_GE(capture, 0) << frame.Dump();
    EXPECT_GT(capture, frame.IndexOfPicture(kBackground));
    int lastText = -1;
    for (std::size_t i = 0; i < frame.Calls().size(); ++i)
        if (frame.Calls()[i].kind == kit_test::DrawKind::Text) lastText = static_cast<int>(i);
    EXPECT_LT(lastText, capture) << "the capture holds the key help";
    EXPECT_GT(frame.IndexOfPicture(kMenuBack), capture) << "the blind reveals another picture:\n" << frame.Dump();
}

// Each level shows the same two lines of key help over its background; leaving
// for the level-select shows no blind.
TEST(BreakerDrawn, LevelsShowTheirKeyHelpAndLeaveWithoutABlind) {
    GameHarness h;
    const std::vector<int> levels = ScreensOf(Family::Demolition, ScreenKind::Level);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const int form = levels[level];
        SCOPED_TRACE(form);
        h.GoTo(form);
        const DrawnFrame frame = DrawFrames(h);
        EXPECT_TRUE(DrewExactlyTexts(frame, "level " + std::to_string(level + 1), kLevelHelp));
        EXPECT_TRUE(StartsWithBackground(frame));
        EXPECT_TRUE(ScoreBoardShown(frame, false));
        h.Press(KEY_BACK);
        const DrawnFrame leaving = DrawFrames(h);
        h.Release(KEY_BACK);
        EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
        EXPECT_EQ(leaving.IndexOf(kit_test::DrawKind::Capture), -1) << leaving.Dump();
    }
}

// The aim line joins cursor and ball, in olive, one pixel thick, only while the
// cursor is strictly within 200 pixels; a build frame has the ball exactly where
// the level puts it, (700, 300) in level 1.
TEST(BreakerDrawn, AimLineRunsFromTheCursorToTheBallWithinTwoHundredPixels) {
    struct Case {
        int dx, dy;
        bool shown;
    };
    const Case cases[] = {{-199, 0, true},   {-200, 0, false}, {0, 199, true},    {0, -200, false},
                          {-120, -160, false}, {-141, -141, true}, {-142, -142, false},
                          {150, 132, true},  {-300, 0, false}};
    GameHarness h;
    h.GoTo(ScreenNamed("demolition-1"));
    h.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor at ball + (" << c.dx << ", " << c.dy << ")");
        h.MoveMouse(700 + c.dx, 300 + c.dy);
        h.PressForOneFrame(KEY_RETURN);  // a retry: the next frame builds the level afresh
        const DrawnFrame frame = DrawFrames(h);
        const auto lines = frame.Segments();
        if (!c.shown) {
            EXPECT_TRUE(lines.empty()) << frame.Dump();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << frame.Dump();
        EXPECT_EQ(lines[0].x1, 700 + c.dx);
        EXPECT_EQ(lines[0].y1, 300 + c.dy);
        EXPECT_EQ(lines[0].x2, 700);
        EXPECT_EQ(lines[0].y2, 300);
        EXPECT_EQ(lines[0].colour & 0xFFFFFF, kAimColour);
        EXPECT_EQ(lines[0].size, 1);
    }
}

// One throw per attempt: once the ball is thrown (here with no strength at all,
// the cursor on its centre), the line never shows again and clicks do nothing.
TEST(BreakerDrawn, AfterTheThrowNoAimLineAndNoSecondThrow) {
    GameHarness h;
    h.GoTo(ScreenNamed("demolition-1"));
    h.Frames(1);
    h.MoveMouse(700, 300);
    h.PressForOneFrame(KEY_RETURN);
    h.PressMouse(MOUSE_LEFT);
    const DrawnFrame thrown = DrawFrames(h);  // the build frame sees the click
    h.ReleaseMouse(MOUSE_LEFT);
    EXPECT_EQ(thrown.Segments().size(), 1u) << "the throwing frame still shows the line";
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 20) h.PressMouse(MOUSE_LEFT);
        if (frame == 22) h.ReleaseMouse(MOUSE_LEFT);
        const DrawnFrame later = DrawFrames(h);
        ASSERT_TRUE(later.Segments().empty()) << "frame " << frame << "\n" << later.Dump();
    }
    BodySnapshot ball;
    ASSERT_TRUE(h.World().GetBodySnapshot(72, &ball));
    EXPECT_NEAR(ball.xPx, 700, 0.5f) << "the second click pushed the ball";
}

// The ball rolled off its stand falls past the bottom edge. While it is between
// y = 600 and 700 it is taken off the count but not yet counted, so the count is
// -1; the board must wait, then show 0 %, and never -1 %. The board appears in
// the first frame in which the count is not negative and every dynamic body on
// the screen sleeps, with the percentage of that frame.
TEST(BreakerDrawn, ScoreBoardWaitsForRestAndNeverShowsANegativeCount) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"), 72);
    ThrowBy(h, 72, -20, 0);

    bool shown = false;
    bool sawNegative = false;
    std::string score;
    for (int frame = 0; frame < 600; ++frame) {
        const DrawnFrame drawn = DrawFrames(h);
        const Census census = TakeCensus(h.World(), 72);
        sawNegative = sawNegative || census.fallen < 0;
        if (!shown && census.fallen >= 0 && census.settled) {
            shown = true;
            score = Percent(census.fallen, 70);
        }
        SCOPED_TRACE(::testing::Message() << "frame " << frame << " after the throw, count "
                                          << census.fallen << ", settled " << census.settled);
        ASSERT_TRUE(ScoreBoardShown(drawn, shown));
        ASSERT_TRUE(DrewExactlyTexts(drawn, "level 1", shown ? LevelHelpAndScore(score) : kLevelHelp));
        if (shown) break;
    }
    EXPECT_TRUE(shown) << "the level never showed its result";
    EXPECT_EQ(score, "0％");
    EXPECT_TRUE(sawNegative) << "the ball never passed between y 600 and 700 in the counting area";
}

// A scene that never comes to rest still gets its board: twenty seconds after the
// throw it shows the share off the screen then. The wait starts with the throw, not
// on entering the level.
TEST(BreakerDrawn, ScoreBoardComesTwentySecondsAfterTheThrowWhenTheSceneNeverRests) {
    GameHarness h;
    EnterAndSettle(h, ScreenNamed("demolition-1"), 72);
    int hops = 0;
    // Plays up to `frames` frames with the block hopping; the frame the board first
    // shows, or -1.
    auto playUntilBoard = [&](int frames, DrawnFrame* board) {
        for (int frame = 0; frame < frames; ++frame) {
            HopTheTopBlock(h, hops++);
            DrawnFrame drawn = DrawFrames(h);
            if (!drawn.PicturesOf(kScoreBoard).empty()) {
                *board = std::move(drawn);
                return frame;
            }
        }
        return -1;
    };
    DrawnFrame board({});
    ASSERT_EQ(playUntilBoard(25 * 60, &board), -1) << "a board before the throw:\n" << board.Dump();

    ThrowBy(h, 72, 0, 0);  // ThrowBy runs two more frames after its throw
    const int boardAt = playUntilBoard(30 * 60, &board);
    ASSERT_NE(boardAt, -1) << "no board 50 seconds after the throw";
    EXPECT_NEAR(boardAt, 20 * 60 - 3, 1) << "frames after the throw";
    EXPECT_FALSE(TakeCensus(h.World(), 72).settled) << "the scene came to rest: the fixture does not hold it up";
    EXPECT_TRUE(ScoreBoardShown(board, true));
    EXPECT_TRUE(DrewExactlyTexts(board, "level 1 at the longest wait", LevelHelpAndScore("0％")));
}

// The tutorial's seven pages, each with its own lines at (5, 5), (5, 40) and
// (5, 550); the aim line on page 4; the blind back onto the family's background
// over a capture without text.
TEST(BreakerDrawn, TutorialPagesAimLineAndBlind) {
    const std::string next = "スペースキー:次へ";
    auto page = [&](const char* top, const char* second, const std::string& bottom) {
        std::vector<SeenText> texts = {{top, 5, 5, kWhite, 25}};
        if (second) texts.push_back({second, 5, 40, kWhite, 25});
        if (!bottom.empty()) texts.push_back({bottom, 5, 550, kWhite, 25});
        return texts;
    };
    const std::vector<SeenText> pages[7] = {
        page("　解体屋さんげえむにようこそ。", nullptr, next),
        page("　このゲームは積み上げているブロックを壊すゲームです。", nullptr, next),
        page("　右下にある鉄球で積み上げているブロックを壊します。", nullptr, next),
        page("　鉄球にマウスカーソルを近づけてみてください。", nullptr, ""),
        page("　カーソルと鉄球の間に黄色い線が出てきました。", "この状態でクリックしてみてください。", ""),
        page("　鉄球が飛びました。これでブロックを壊していきます。",
             "この時落ちたブロックの比率が得点となります。", next),
        page("　以上でチュートリアルを終了します。楽しんでいってください。", nullptr,
             "スペースキー:解体屋さんげえむメニューへ"),
    };
    GameHarness h;
    h.MoveMouse(0, 0);
    h.GoTo(FORM_BREAKER_TUTORIAL);
    const int ball = BreakerGame_Tutorial::kBallId;
    auto ballAt = [&] { return h.World().GetBodyPosition(ball); };

    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p);
        if (p == 4) {  // the cursor came near the ball: the line joins them
            h.MoveMouse(ballAt().x - 60, ballAt().y - 20);
            h.Frames(1);
        }
        const DrawnFrame frame = DrawFrames(h);
        ASSERT_TRUE(DrewExactlyTexts(frame, "tutorial page " + std::to_string(p), pages[p]));
        EXPECT_TRUE(StartsWithBackground(frame));
        if (p != 4) {
            EXPECT_TRUE(frame.Segments().empty()) << frame.Dump();
        } else {
            const PixelPoint b = ballAt();
            const auto lines = frame.Segments();
            ASSERT_EQ(lines.size(), 1u) << frame.Dump();
            EXPECT_EQ(lines[0].x1, b.x - 60);
            EXPECT_EQ(lines[0].y1, b.y - 20);
            EXPECT_EQ(lines[0].x2, b.x);
            EXPECT_EQ(lines[0].y2, b.y);
            EXPECT_EQ(lines[0].colour & 0xFFFFFF, kAimColour);
            EXPECT_EQ(lines[0].size, 1);
            // Beyond 200 pixels the page stays and the line goes.
            h.MoveMouse(b.x - 200, b.y);
            h.Frames(1);
            const DrawnFrame far = DrawFrames(h);
            EXPECT_TRUE(far.Segments().empty()) << far.Dump();
            EXPECT_TRUE(DrewExactlyTexts(far, "tutorial page 4, cursor far", pages[4]));
            ThrowBy(h, ball, -150, 0);
            continue;
        }
        if (p != 3 && p != 6) h.PressForOneFrame(KEY_SPACE);
    }

    h.Press(KEY_SPACE);
    const DrawnFrame leaving = DrawFrames(h);
    h.Release(KEY_SPACE);
    const int capture = leaving.IndexOf(kit_test::DrawKind::Capture);
    ASSERT_GE(capture, 0) << leaving.Dump();
    EXPECT_TRUE(leaving.Texts().empty()) << "the last frame shows no page:\n" << leaving.Dump();
    EXPECT_GT(capture, leaving.IndexOfPicture(kBackground));
    // After the capture: the captured screen (made, not loaded: no path) and the
    // picture the blind reveals, band by band.
    int revealed = 0;
    for (std::size_t i = capture; i < leaving.Calls().size(); ++i) {
        const auto& call = leaving.Calls()[i];
        if (call.kind != kit_test::DrawKind::Picture || call.what.empty()) continue;
        EXPECT_EQ(call.what, kBackground) << "the blind reveals another picture";
        ++revealed;
    }
    EXPECT_GT(revealed, 0) << leaving.Dump();
    h.Frames(1);
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
}

// The ball rolled gently along its stand comes to rest with its centre past
// x = 850: counted as outside by the blocks' test but not taken off by its own,
// so one "block" has fallen though none has, and the board says so.
TEST(BreakerDrawn, BallRestingPastTheCountingEdgeCountsAsOneFallen) {
    GameHarness h;
    h.MoveMouse(0, 0);
    h.GoTo(ScreenNamed("demolition-3"));
    h.Frames(40);  // the ball has landed on its stand
    ThrowBy(h, 67, 5, 0);
    const BreakerGame& level = h.FormAs<BreakerGame>(ScreenNamed("demolition-3"));
    for (int frame = 0; frame < 600 && !level.resultShown; ++frame) h.Frames(1);
    ASSERT_TRUE(level.resultShown) << "the level never showed its result";
    const DrawnFrame drawn = DrawFrames(h);
    const PixelPoint ball = h.World().GetBodyPosition(67);
    ASSERT_GT(ball.x, 850) << "the ball stopped short of the edge of the counting area";
    ASSERT_LE(ball.x, 930);
    ASSERT_LT(ball.y, 600);
    const Census census = TakeCensus(h.World(), 67);
    ASSERT_EQ(census.fallen, 1);
    EXPECT_TRUE(ScoreBoardShown(drawn, true));
    EXPECT_TRUE(DrewExactlyTexts(drawn, "level 3 with the ball at x " + std::to_string(ball.x),
                                 LevelHelpAndScore(Percent(1, 62), true)));
}

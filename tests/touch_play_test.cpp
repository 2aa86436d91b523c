// Touch on the desktop through SDL's finger events: a tap is one click at the
// letterboxed point, a drag aims before the click and past the reach still
// throws, the on-screen buttons press the screen's keys, the pause button pauses,
// the pad steers, and where the buttons go in any window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/ScreenRow.h"
#include "kit/KitLoop.h"
#include "kit/ScreenMapping.h"
#include "kit/TouchLayout.h"
#include "games/breaker/BreakerGame.h"
#include "games/weightlessness/WeightlessnessGame.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"

namespace {
using kit_test::TouchButton;
using kit_test::WindowPoint;

class TouchPlay : public ::testing::Test {
protected:
    GameHarness h{7};

    void Tap(int screenX, int screenY) {
        const WindowPoint at = kit_test::WindowPointOf(screenX, screenY);
        kit_test::TouchDown(1, at.x, at.y);
        h.Frames(1);
        kit_test::TouchUp(1, at.x, at.y);
        h.Frames(3);
    }
    const TouchButton* ButtonFor(int action) {
        buttons = kit_test::TouchButtons();
        for (const TouchButton& b : buttons)
            if (b.action == action) return &b;
        return nullptr;
    }
    ::testing::AssertionResult PressButtonUntil(int action, int formId) {
        const TouchButton* button = ButtonFor(action);
        if (!button) return ::testing::AssertionFailure() << "no on-screen button for " << action;
        kit_test::TouchDown(2, button->centre.x, button->centre.y);
        const bool reached = h.ReachScreen(formId, 20);
        kit_test::TouchUp(2, button->centre.x, button->centre.y);
        h.Frames(2);
        if (reached) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "still on " << h.Current();
    }
    std::vector<TouchButton> buttons;
};

TEST_F(TouchPlay, ATapIsOneClickAtTheLetterboxedPoint) {
    kit_test::ResizeWindow(1500, 700);  // bars left and right
    h.GoTo(FORM_MAIN_MENU);
    h.Frames(150);  // the buttons fall into place
    // The mouse SDL makes up from a finger, on the sandbox's button: dropped.
    const WindowPoint sandbox = kit_test::WindowPointOf(700, 470);
    kit_test::TouchMouseClick(sandbox.x, sandbox.y);
    h.Frames(5);
    EXPECT_EQ(h.Current(), FORM_MAIN_MENU) << "a made-up mouse click counted";
    Tap(700, 200);  // rolling
    EXPECT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 200));
}

TEST_F(TouchPlay, DemolitionAimsWhileTheFingerIsDownAndThrowsAsItLifts) {
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(2);
    ASSERT_TRUE(h.HoldUntilScreen(KEY_F1, ScreenNamed("demolition-1")));
    h.Frames(90);
    const int ballId = h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId;
    const PixelPoint ball = h.World().GetBodyPosition(ballId);
    const WindowPoint near = kit_test::WindowPointOf(ball.x - 20, ball.y);
    const WindowPoint aim = kit_test::WindowPointOf(ball.x - 180, ball.y - 40);
    kit_test::TouchDown(1, near.x, near.y);
    h.Frames(2);
    for (int i = 1; i <= 10; ++i) {
        kit_test::TouchMove(1, near.x + (aim.x - near.x) * i / 10, near.y + (aim.y - near.y) * i / 10);
        h.Frames(1);
    }
    h.Frames(10);
    EXPECT_LT(std::abs(h.World().GetBodyPosition(ballId).x - ball.x), 3) << "thrown before the finger lifted";
    EXPECT_EQ(h.App().Input().MouseX(), ball.x - 180) << "the cursor does not follow the finger";
    kit_test::TouchUp(1, aim.x, aim.y);
    h.Frames(20);
    EXPECT_GT(std::abs(h.World().GetBodyPosition(ballId).x - ball.x), 20) << "lifting did not throw";
    EXPECT_TRUE(h.RunUntil([&] { return h.FormAs<BreakerGame>(h.Current()).resultShown; }, 3000));
}

TEST_F(TouchPlay, ButtonsShowAfterTheFirstTouchAndPressTheirKeys) {
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(2);
    EXPECT_TRUE(kit_test::TouchButtons().empty()) << "buttons before any touch";
    Tap(450, 300);  // a touch anywhere; the level-select ignores clicks
    std::vector<int> actions;
    for (const TouchButton& b : kit_test::TouchButtons()) actions.push_back(b.action);
    EXPECT_EQ(actions, (std::vector<int>{kPauseButton, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_T, KEY_SPACE, KEY_BACK}));
    // The speed button steps the game's speed, as Space does.
    const TouchButton* speed = ButtonFor(KEY_SPACE);
    ASSERT_NE(speed, nullptr);
    kit_test::TouchDown(2, speed->centre.x, speed->centre.y);
    h.Frames(1);
    kit_test::TouchUp(2, speed->centre.x, speed->centre.y);
    EXPECT_TRUE(DrawFrames(h, 2).HasText("スペースキー:はやさ 75％"));
    EXPECT_TRUE(PressButtonUntil(KEY_F2, ScreenNamed("rolling-2")));
    // The level's arrows press the keys while a finger is on them.
    const TouchButton* up = ButtonFor(KEY_UP);
    ASSERT_NE(up, nullptr);
    kit_test::TouchDown(3, up->centre.x, up->centre.y);
    h.Frames(2);
    EXPECT_TRUE(h.App().Input().Held(KEY_UP));
    kit_test::TouchUp(3, up->centre.x, up->centre.y);
    h.Frames(2);
    EXPECT_FALSE(h.App().Input().Held(KEY_UP));
    EXPECT_TRUE(PressButtonUntil(KEY_BACK, FORM_ROLLING_MENU));
}

// The pad holds the arrows toward the finger, diagonals as two, follows the
// finger as it slides, and lets go of everything as it lifts; the block goes
// the way the finger points.
TEST_F(TouchPlay, TheWeightlessPadPushesTowardTheFinger) {
    kit_test::ResizeWindow(844, 390);  // a phone on its side: the pad in the left bar
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.Frames(2);
    Tap(450, 300);
    ASSERT_TRUE(PressButtonUntil(KEY_F1, ScreenNamed("weightlessness-1")));
    h.Frames(30);
    const TouchButton* pad = ButtonFor(kArrowPad);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(ButtonFor(KEY_UP), nullptr) << "arrow buttons beside the pad";
    EXPECT_FALSE(pad->overGame);
    const int block = h.FormAs<WeightlessnessGame>(ScreenNamed("weightlessness-1")).playerBlockId;
    const PixelPoint start = h.World().GetBodyPosition(block);
    const int cx = pad->centre.x, cy = pad->centre.y;
    auto held = [&] {
        std::vector<int> keys;
        for (int key : {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT})
            if (h.App().Input().Held(key)) keys.push_back(key);
        return keys;
    };
    kit_test::TouchDown(4, cx + 2, cy - 1);  // the middle: nothing
    h.Frames(2);
    EXPECT_EQ(held(), std::vector<int>{});
    kit_test::TouchMove(4, cx + 30, cy - 30);  // up and to the right
    h.Frames(2);
    EXPECT_EQ(held(), (std::vector<int>{KEY_UP, KEY_RIGHT}));
    h.Frames(20);
    const PixelPoint pushed = h.World().GetBodyPosition(block);
    EXPECT_GT(pushed.x, start.x) << "the block went left";
    EXPECT_LT(pushed.y, start.y) << "the block went down";
    kit_test::TouchMove(4, cx - 200, cy + 10);  // slid far off the pad to the left: still steering
    h.Frames(2);
    EXPECT_EQ(held(), std::vector<int>{KEY_LEFT});
    kit_test::TouchUp(4, cx - 200, cy + 10);
    h.Frames(2);
    EXPECT_EQ(held(), std::vector<int>{});
}

// The pause button is the P key by touch: it pauses every screen under the
// dimmed plate, whose line names the tap, and a second tap goes on.
TEST_F(TouchPlay, ThePauseButtonPausesAndGoesOn) {
    for (const auto& window : {std::pair{390, 844}, std::pair{900, 600}}) {
        SCOPED_TRACE(::testing::Message() << window.first << "x" << window.second);
        GameHarness game{7};
        kit_test::ResizeWindow(window.first, window.second);
        game.GoTo(ScreenNamed("rolling-1"));
        game.Frames(60);
        const WindowPoint at = kit_test::WindowPointOf(450, 300);
        kit_test::TouchDown(1, at.x, at.y);  // the first touch shows the buttons
        game.Frames(1);
        kit_test::TouchUp(1, at.x, at.y);
        game.Frames(3);
        const TouchButton* pause = nullptr;
        const auto buttons = kit_test::TouchButtons();
        for (const TouchButton& b : buttons)
            if (b.action == kPauseButton) pause = &b;
        ASSERT_NE(pause, nullptr);
        kit_test::TouchDown(2, pause->centre.x, pause->centre.y);
        game.Frames(1);
        kit_test::TouchUp(2, pause->centre.x, pause->centre.y);
        const DrawnFrame paused = DrawFrames(game, 3);
        EXPECT_TRUE(game.App().Paused());
        EXPECT_TRUE(paused.HasText("Pキー、クリックかタップでつづける")) << paused.Dump();
        kit_test::TouchDown(2, pause->centre.x, pause->centre.y);
        game.Frames(1);
        kit_test::TouchUp(2, pause->centre.x, pause->centre.y);
        game.Frames(2);
        EXPECT_FALSE(game.App().Paused()) << "a second tap did not go on";
        EXPECT_EQ(game.Current(), ScreenNamed("rolling-1"));
    }
}

// A finger that went down on the ball throws wherever it lifts: within the
// reach as a click there would (the push is the aim), past it at full strength
// toward the finger. A click past the reach throws nothing, as ever.
TEST(TouchThrow, PastTheReachAFingerThrowsAtFullStrengthAndTheMouseDoesNot) {
    struct Case {
        const char* name;
        bool finger;
        float distance;  // from the ball's centre, up and to the left
    };
    const Case cases[] = {
        {"a click just within the reach", false, 199.0f},
        {"a click just past it", false, 201.0f},
        {"a finger lifted just within", true, 199.0f},
        {"a finger lifted just past", true, 201.0f},
        {"a finger lifted far past", true, 420.0f},
        {"a finger lifted halfway", true, 100.0f},
    };
    double travelled[std::size(cases)] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GameHarness h{7};
        h.GoTo(FORM_BREAKER_MENU);
        h.Frames(2);
        ASSERT_TRUE(h.HoldUntilScreen(KEY_F1, ScreenNamed("demolition-1")));
        h.Frames(90);
        const int ballId = h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId;
        const PixelPoint ball = h.World().GetBodyPosition(ballId);
        const int x = ball.x - static_cast<int>(std::lround(c.distance * 0.8f));
        const int y = ball.y - static_cast<int>(std::lround(c.distance * 0.6f));
        if (c.finger) {
            const WindowPoint on = kit_test::WindowPointOf(ball.x - 10, ball.y);
            const WindowPoint off = kit_test::WindowPointOf(x, y);
            kit_test::TouchDown(1, on.x, on.y);
            h.Frames(2);
            for (int step = 1; step <= 8; ++step) {
                kit_test::TouchMove(1, on.x + (off.x - on.x) * step / 8, on.y + (off.y - on.y) * step / 8);
                h.Frames(1);
            }
            kit_test::TouchUp(1, off.x, off.y);
        } else {
            h.ClickAt(x, y);
        }
        // The ball's speed over the two passes after it starts to move, before it
        // reaches anything: the push it was given.
        const bool moved = h.RunUntil([&] {
            const PixelPoint now = h.World().GetBodyPosition(ballId);
            return std::hypot(now.x - ball.x, now.y - ball.y) >= 1;
        }, 30);
        if (!moved) continue;
        const PixelPoint first = h.World().GetBodyPosition(ballId);
        h.Frames(2);
        const PixelPoint then = h.World().GetBodyPosition(ballId);
        travelled[i] = std::hypot(then.x - first.x, then.y - first.y);
        EXPECT_LT(then.x, first.x) << "thrown the wrong way";
    }
    auto travel = [&](const char* name) {
        for (std::size_t i = 0; i < std::size(cases); ++i)
            if (std::string(cases[i].name) == name) return travelled[i];
        return -1.0;
    };
    const double full = travel("a click just within the reach");
    EXPECT_GT(full, 10) << "the mouse's throw did not go";
    EXPECT_EQ(travel("a click just past it"), 0) << "a click past the reach threw";
    const double close = full * 0.04;  // whole pixels, and 200 against 199
    EXPECT_NEAR(travel("a finger lifted just within"), full, close) << "a finger within the reach differs from a click";
    EXPECT_NEAR(travel("a finger lifted just past"), full, close) << "a finger just past the reach lost its throw";
    EXPECT_NEAR(travel("a finger lifted far past"), full, close) << "far past, not the full strength";
    EXPECT_LT(travel("a finger lifted halfway"), full * 0.75) << "the strength no longer follows the finger";
}

// While it holds the ball the finger sees a thick line from the ball through
// itself and on past it; a finger on nothing aimable sees the ring within
// which the ball can be grabbed.
TEST(TouchThrow, TheFingerSeesALineBeyondItAndOtherwiseTheReach) {
    GameHarness h{7};
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(2);
    ASSERT_TRUE(h.HoldUntilScreen(KEY_F1, ScreenNamed("demolition-1")));
    h.Frames(90);
    const int ballId = h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId;
    const PixelPoint ball = h.World().GetBodyPosition(ballId);
    const WindowPoint on = kit_test::WindowPointOf(ball.x - 10, ball.y);
    const WindowPoint finger = kit_test::WindowPointOf(ball.x - 150, ball.y);
    kit_test::TouchDown(1, on.x, on.y);
    h.Frames(2);
    kit_test::TouchMove(1, finger.x, finger.y);
    const DrawnFrame aiming = DrawFrames(h, 3);
    int longest = 0;
    for (const auto& line : aiming.Segments()) {
        if (line.size < 6 || line.x1 != ball.x || line.y1 != ball.y) continue;
        longest = std::max(longest, ball.x - line.x2);
    }
    EXPECT_GE(longest, 150 + 80) << "no thick line past the finger:\n" << aiming.Dump();
    kit_test::TouchUp(1, finger.x, finger.y);  // a throw: this attempt is over
    h.Frames(5);
    h.PressForOneFrame(KEY_RETURN);  // retry
    h.Frames(90);
    const int retriedBall = h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId;
    const PixelPoint rested = h.World().GetBodyPosition(retriedBall);

    const WindowPoint nothing = kit_test::WindowPointOf(80, 300);  // far from the ball
    kit_test::TouchDown(2, nothing.x, nothing.y);
    const DrawnFrame lost = DrawFrames(h, 3);
    int onRing = 0;
    for (const auto& line : lost.Segments()) {
        if (std::abs(std::hypot(line.x1 - rested.x, line.y1 - rested.y) - BreakerGame::kThrowReach) <= 2) ++onRing;
    }
    EXPECT_GE(onRing, 24) << "no ring of the reach around the ball:\n" << lost.Dump();
    kit_test::TouchUp(2, nothing.x, nothing.y);
    const DrawnFrame after = DrawFrames(h, 3);
    EXPECT_LT(after.Segments().size(), 4u) << "the ring stays after the finger lifted";
    h.Frames(20);
    const PixelPoint still = h.World().GetBodyPosition(retriedBall);
    EXPECT_LT(std::hypot(still.x - rested.x, still.y - rested.y), 3) << "a lift far from the ball threw";
}

TEST_F(TouchPlay, SandboxNextActionButtonIsARightClick) {
    kit_test::ResizeWindow(1500, 700);  // bars left and right
    h.GoTo(FORM_FREE_SPACE);
    h.Frames(2);
    Tap(450, 300);
    const TouchButton* space = ButtonFor(KEY_SPACE);
    ASSERT_NE(space, nullptr);
    kit_test::TouchDown(2, space->centre.x, space->centre.y);
    h.Frames(1);
    kit_test::TouchUp(2, space->centre.x, space->centre.y);
    h.Frames(2);
    const int before = h.BodiesBesidesGround();
    Tap(300, 200);  // a box
    EXPECT_EQ(h.BodiesBesidesGround(), before + 1) << "a tap placed no box";
    // A tap on a bar, away from the buttons, is not a tap on the game's nearest edge.
    kit_test::TouchDown(1, 20, 100);
    h.Frames(1);
    kit_test::TouchUp(1, 20, 100);
    h.Frames(3);
    EXPECT_EQ(h.BodiesBesidesGround(), before + 1) << "a tap on the bar placed a box";
    // Here a finger holds the button, for pulling and dragging, until it lifts.
    const WindowPoint at = kit_test::WindowPointOf(500, 200);
    kit_test::TouchDown(1, at.x, at.y);
    h.Frames(5);
    EXPECT_EQ(h.App().Input().Buttons(), MOUSE_LEFT);
    kit_test::TouchUp(1, at.x, at.y);
    h.Frames(2);
    EXPECT_EQ(h.App().Input().Buttons(), 0);
    const TouchButton* next = ButtonFor(kRightClick);
    ASSERT_NE(next, nullptr);
    kit_test::TouchDown(2, next->centre.x, next->centre.y);
    h.Frames(1);
    EXPECT_TRUE(h.App().Input().Buttons() & MOUSE_RIGHT);
    kit_test::TouchUp(2, next->centre.x, next->centre.y);
    h.Frames(2);
}

// Every button on the window at least a fingertip (44 points) and 8 points from
// its edges, none on another, one pause button, and in the bars wherever the bars
// have room: a phone either way up at 1x and 3x, and desktop windows.
TEST(TouchLayout, ThumbSizedButtonsInTheBarsOrOverTheGame) {
    const std::vector<int> sandbox = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN, kRightClick, KEY_SPACE, KEY_RETURN, KEY_BACK};
    const std::vector<int> levelSelect = {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_T, KEY_SPACE, KEY_BACK};
    const std::vector<int> rolling = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_RETURN, KEY_BACK};
    const std::vector<int> weightless = {kArrowPad, KEY_RETURN, KEY_BACK};
    const std::vector<int> menu = {};
    const struct {
        int w, h;
        double pixelsPerPoint;
        bool inBars;
    } windows[] = {{844, 390, 1, true},    {390, 844, 1, true},    {2532, 1170, 3, true}, {1170, 2532, 3, true},
                   {1688, 780, 2, true},   {1500, 700, 1, true},   {900, 600, 1, false},  {1000, 600, 1, false},
                   {1800, 1200, 2, false}, {667, 375, 1, false}};
    for (const auto& window : windows) {
        for (const auto* actions : {&sandbox, &levelSelect, &rolling, &weightless, &menu}) {
            SCOPED_TRACE(::testing::Message() << window.w << "x" << window.h << " at " << window.pixelsPerPoint
                                              << "x, " << actions->size() << " buttons");
            const auto boxes = LayOutTouchButtons(*actions, window.w, window.h, window.pixelsPerPoint);
            ASSERT_EQ(boxes.size(), actions->size() + 1);
            EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const TouchButtonBox& b) {
                          return b.action == kPauseButton;
                      }), 1);
            const ScreenBox game = FitScreen(window.w, window.h);
            const double point = window.pixelsPerPoint;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const TouchButtonBox& b = boxes[i];
                SCOPED_TRACE(::testing::Message() << "button " << b.action << " at " << b.x << "," << b.y << " size "
                                                  << b.size);
                EXPECT_GE(b.size, kSmallestButtonPoints * point - 1);
                EXPECT_GE(b.x, kButtonEdgePoints * point - 1);
                EXPECT_GE(b.y, kButtonEdgePoints * point - 1);
                EXPECT_LE(b.x + b.size, window.w - kButtonEdgePoints * point + 1);
                EXPECT_LE(b.y + b.size, window.h - kButtonEdgePoints * point + 1);
                const bool overlapsGame = b.x < game.x + game.w && b.x + b.size > game.x &&
                                          b.y < game.y + game.h && b.y + b.size > game.y;
                EXPECT_EQ(b.overGame, !window.inBars);
                if (!b.overGame) EXPECT_FALSE(overlapsGame) << "drawn solid over the game";
                // The page's fullscreen button keeps the top right corner.
                const int corner = static_cast<int>(kPageCornerPoints * point);
                EXPECT_FALSE(b.x + b.size > window.w - corner && b.y < corner) << "in the page's corner";
                for (std::size_t j = 0; j < i; ++j) {
                    const TouchButtonBox& o = boxes[j];
                    EXPECT_FALSE(b.x < o.x + o.size && o.x < b.x + b.size && b.y < o.y + o.size && o.y < b.y + b.size)
                        << "buttons " << j << " and " << i << " overlap";
                }
            }
        }
    }
}

// Upright the game fills the width at the top and the buttons beneath it are
// larger than a fingertip, under the room kept for the readable help lines.
TEST(TouchLayout, UprightTheButtonsAreLargeBeneathTheGame) {
    const std::vector<int> weightless = {kArrowPad, KEY_RETURN, KEY_BACK};
    const ScreenBox game = FitScreen(390, 844);
    EXPECT_EQ(game.y, 0);
    EXPECT_EQ(game.w, 390);
    for (const TouchButtonBox& b : LayOutTouchButtons(weightless, 390, 844)) {
        EXPECT_GE(b.y, game.h + kReadableCopyPoints) << b.action;
        EXPECT_GE(b.size, b.action == kArrowPad ? 150 : 64) << b.action;
    }
}
}  // namespace

// The sandbox's scene keys have buttons too: a finger saves, undoes, loads, picks
// the next slot and shares as the keys do, each said on the screen.
TEST_F(TouchPlay, SandboxSceneButtonsSaveUndoLoadAndPickASlot) {
    kit_test::ResizeWindow(1500, 700);  // bars left and right
    h.GoTo(FORM_FREE_SPACE);
    h.Frames(2);
    Tap(450, 300);
    auto press = [&](int action) {
        const TouchButton* button = ButtonFor(action);
        if (!button) return DrawnFrame({});
        kit_test::TouchDown(2, button->centre.x, button->centre.y);
        h.Frames(1);
        kit_test::TouchUp(2, button->centre.x, button->centre.y);
        return DrawFrames(h, 2);
    };
    press(KEY_SPACE);  // the panel closes
    Tap(300, 200);     // a box
    const int withBox = h.BodiesBesidesGround();
    EXPECT_TRUE(press(KEY_S).HasText("スロット1に保存しました"));
    Tap(600, 200);
    EXPECT_EQ(h.BodiesBesidesGround(), withBox + 1);
    EXPECT_TRUE(press(KEY_Z).HasText("ひとつ戻しました"));
    EXPECT_EQ(h.BodiesBesidesGround(), withBox);
    EXPECT_TRUE(press(KEY_L).HasText("スロット1を読み込みました"));
    EXPECT_TRUE(press(KEY_TAB).HasText("S:保存　L:読込　Z:戻す　Tab:スロット2"));
    EXPECT_TRUE(press(KEY_C).HasText("リンクで共有できるのはブラウザ版です")) << "the desktop has no page to link to";
}

// Touch on the desktop through SDL's finger events: a tap is one click at the
// letterboxed point, a drag aims before the click, the on-screen buttons press
// the screen's keys, and where the buttons go in any window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kit/KitLoop.h"
#include "kit/ScreenMapping.h"
#include "kit/TouchLayout.h"
#include "games/breaker/BreakerGame.h"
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
    ASSERT_TRUE(h.HoldUntilScreen(KEY_F1, FORM_BREAKER_LEVEL1));
    h.Frames(90);
    const int ballId = h.FormAs<BreakerGame>(FORM_BREAKER_LEVEL1).wreckingBallId;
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
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.Frames(2);
    EXPECT_TRUE(kit_test::TouchButtons().empty()) << "buttons before any touch";
    Tap(450, 300);  // a touch anywhere; the level-select ignores clicks
    std::vector<int> actions;
    for (const TouchButton& b : kit_test::TouchButtons()) actions.push_back(b.action);
    EXPECT_EQ(actions, (std::vector<int>{KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_T, KEY_SPACE, KEY_BACK}));
    // The speed button steps the game's speed, as Space does.
    const TouchButton* speed = ButtonFor(KEY_SPACE);
    ASSERT_NE(speed, nullptr);
    kit_test::TouchDown(2, speed->centre.x, speed->centre.y);
    h.Frames(1);
    kit_test::TouchUp(2, speed->centre.x, speed->centre.y);
    EXPECT_TRUE(DrawFrames(h, 2).HasText("スペースキー:はやさ 75％"));
    EXPECT_TRUE(PressButtonUntil(KEY_F2, FORM_WEIGHTLESS_LEVEL2));
    // The level's arrows push the block as the keys do.
    const TouchButton* up = ButtonFor(KEY_UP);
    ASSERT_NE(up, nullptr);
    kit_test::TouchDown(3, up->centre.x, up->centre.y);
    h.Frames(2);
    EXPECT_TRUE(h.App().Input().Held(KEY_UP));
    kit_test::TouchUp(3, up->centre.x, up->centre.y);
    h.Frames(2);
    EXPECT_FALSE(h.App().Input().Held(KEY_UP));
    EXPECT_TRUE(PressButtonUntil(KEY_BACK, FORM_WEIGHTLESS_MENU));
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

// Every button on the window, none on another, each at least a fingertip, and in
// the bars wherever the bars have room.
TEST(TouchLayout, FitsBarsOrGoesOverTheGame) {
    const std::vector<int> sandbox = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN, kRightClick, KEY_SPACE, KEY_RETURN, KEY_BACK};
    const std::vector<int> levelSelect = {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_T, KEY_SPACE, KEY_BACK};
    const struct {
        int w, h;
        bool inBars;
    } windows[] = {{844, 390, true}, {390, 844, true}, {1688, 780, true}, {900, 600, false}, {1000, 600, false}};
    for (const auto& window : windows) {
        for (const auto* actions : {&sandbox, &levelSelect}) {
            SCOPED_TRACE(::testing::Message() << window.w << "x" << window.h << " " << actions->size() << " buttons");
            const auto boxes = LayOutTouchButtons(*actions, window.w, window.h);
            ASSERT_EQ(boxes.size(), actions->size());
            const ScreenBox game = FitScreen(window.w, window.h);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const TouchButtonBox& b = boxes[i];
                EXPECT_GE(b.size, std::min(window.w, window.h) / 12);
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.size <= window.w && b.y + b.size <= window.h);
                const bool overlapsGame = b.x < game.x + game.w && b.x + b.size > game.x &&
                                          b.y < game.y + game.h && b.y + b.size > game.y;
                EXPECT_EQ(overlapsGame, !window.inBars);
                EXPECT_EQ(b.overGame, !window.inBars);
                for (std::size_t j = 0; j < i; ++j) {
                    const TouchButtonBox& o = boxes[j];
                    EXPECT_FALSE(b.x < o.x + o.size && o.x < b.x + b.size && b.y < o.y + o.size && o.y < b.y + b.size)
                        << "buttons " << j << " and " << i << " overlap";
                }
            }
        }
    }
}
}  // namespace

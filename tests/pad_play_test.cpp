// The game played by a pad alone, through SDL's virtual joysticks: plugged in
// after start, every screen reached and played by its buttons and sticks, a pad
// pulled out and another plugged in mid-level, two pads at once. No key or mouse
// input is given here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "games/breaker/BreakerGame.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "tests/support/GameHarness.h"

namespace {
using kit_test::PadInput;
using kit_test::PadStick;

class PadPlay : public ::testing::Test {
protected:
    GameHarness h{99};
    int pad = -1;

    void SetUp() override {
        pad = kit_test::PlugPad();
        ASSERT_GT(pad, 0) << "SDL made no virtual pad";
        h.Frames(2);
        ASSERT_EQ(kit_test::OpenPads(), 1);
    }
    void TearDown() override { kit_test::UnplugPad(pad); }

    // A button down for one frame and up again, as a quick press.
    void Push(PadInput input, int holdFrames = 1) {
        kit_test::SetPadInput(pad, input, true);
        h.Frames(holdFrames);
        kit_test::SetPadInput(pad, input, false);
        h.Frames(1);
    }
    ::testing::AssertionResult HoldUntilScreen(PadInput input, int formId) {
        kit_test::SetPadInput(pad, input, true);
        const bool reached = h.ReachScreen(formId, 20);
        kit_test::SetPadInput(pad, input, false);
        h.Frames(2);
        if (reached) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "still on screen " << h.Current() << ", not " << formId;
    }
    // Tilts a stick toward a screen point until the game's cursor is there.
    ::testing::AssertionResult SteerTo(PadStick stick, int x, int y) {
        for (int i = 0; i < 600; ++i) {
            const int dx = x - h.App().Input().MouseX(), dy = y - h.App().Input().MouseY();
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
                kit_test::SetPadStick(pad, stick, 0, 0);
                h.Frames(1);
                return ::testing::AssertionSuccess();
            }
            auto tilt = [](int d) { return d == 0 ? 0 : (d > 0 ? 1 : -1) * std::min(32767, 15000 + std::abs(d) * 800); };
            kit_test::SetPadStick(pad, stick, std::abs(dx) <= 2 ? 0 : tilt(dx), std::abs(dy) <= 2 ? 0 : tilt(dy));
            h.Frames(1);
        }
        kit_test::SetPadStick(pad, stick, 0, 0);
        return ::testing::AssertionFailure() << "cursor stuck at " << h.App().Input().MouseX() << ", "
                                             << h.App().Input().MouseY();
    }
    // The result plate (a score, くりあ or あうと) is on the screen.
    bool PlateShown() { return !DrawFrames(h).PicturesOf("picture\\得点板.bmp").empty(); }
    bool ResultShown(int frames) { return h.RunUntil([&] { return PlateShown(); }, frames); }
    // From a level, B to the family's level-select and B again to the main menu.
    void LeaveForTheMainMenu(int select) {
        Push(PadInput::B);
        ASSERT_TRUE(h.ReachScreen(select, 5));
        Push(PadInput::B);
    }
    void ChooseOnMainMenu(int x, int y, int formId) {
        ASSERT_TRUE(h.ReachScreen(FORM_MAIN_MENU, 300));
        h.Frames(5);
        ASSERT_TRUE(SteerTo(PadStick::Left, x, y));
        Push(PadInput::A);
        ASSERT_TRUE(h.ReachScreen(formId, 100));
        h.Frames(2);
    }
};

TEST_F(PadPlay, EveryScreenByPadAlone) {
    h.Frames(60);
    Push(PadInput::A);  // the opening demo's Enter
    ASSERT_TRUE(h.ReachScreen(FORM_MAIN_MENU, 200));

    // Demolition: the tutorial's throw by stick and A, then level 1 to its result.
    ChooseOnMainMenu(200, 200, FORM_BREAKER_MENU);
    ASSERT_TRUE(HoldUntilScreen(PadInput::A, FORM_BREAKER_TUTORIAL));
    for (int i = 0; i < 3; ++i) Push(PadInput::Y);
    h.Frames(30);
    const PixelPoint ball = h.World().GetBodyPosition(BreakerGame_Tutorial::kBallId);
    ASSERT_TRUE(SteerTo(PadStick::Left, ball.x - 50, ball.y));
    ASSERT_TRUE(SteerTo(PadStick::Right, ball.x - 150, ball.y - 20));
    Push(PadInput::A);
    h.Frames(30);
    EXPECT_GT(std::abs(h.World().GetBodyPosition(BreakerGame_Tutorial::kBallId).x - ball.x), 20) << "the tutorial's ball was not thrown";
    Push(PadInput::Y);
    Push(PadInput::Y);
    ASSERT_TRUE(h.ReachScreen(FORM_BREAKER_MENU, 10));
    ASSERT_TRUE(HoldUntilScreen(PadInput::Up, ScreenNamed("demolition-1")));
    h.Frames(90);
    const PixelPoint levelBall = h.World().GetBodyPosition(h.FormAs<BreakerGame>(ScreenNamed("demolition-1")).wreckingBallId);
    ASSERT_TRUE(SteerTo(PadStick::Left, levelBall.x - 180, levelBall.y - 40));
    Push(PadInput::A);
    EXPECT_TRUE(ResultShown(3000)) << "no result after the pad's throw";
    LeaveForTheMainMenu(FORM_BREAKER_MENU);

    // Rolling: the tutorial by A and the d-pad, then a stage by the d-pad.
    ChooseOnMainMenu(700, 200, FORM_ROLLING_MENU);
    ASSERT_TRUE(HoldUntilScreen(PadInput::A, FORM_ROLLING_TUTORIAL));
    for (int page = 0; page < 6; ++page) {
        Push(PadInput::A);
        if (page == 2) {
            Push(PadInput::Right);
            Push(PadInput::Up);
        }
    }
    ASSERT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 10));
    ASSERT_TRUE(HoldUntilScreen(PadInput::Up, ScreenNamed("rolling-1")));
    Push(PadInput::Up);  // a jump
    for (int i = 0; i < 30; ++i) Push(PadInput::Left);
    EXPECT_TRUE(ResultShown(600)) << "rolling off the stage gave no result";
    LeaveForTheMainMenu(FORM_ROLLING_MENU);

    // Weightlessness: the tutorial's arrow page by the stick, then level 3 by the d-pad.
    ChooseOnMainMenu(200, 470, FORM_WEIGHTLESS_MENU);
    ASSERT_TRUE(HoldUntilScreen(PadInput::A, FORM_WEIGHTLESS_TUTORIAL));
    Push(PadInput::A);
    Push(PadInput::A);
    kit_test::SetPadStick(pad, PadStick::Left, 32767, 0);
    h.Frames(10);
    kit_test::SetPadStick(pad, PadStick::Left, 0, 0);
    h.Frames(1);
    for (int page = 3; page <= 7; ++page) Push(PadInput::A);
    ASSERT_TRUE(h.ReachScreen(FORM_WEIGHTLESS_MENU, 10));
    ASSERT_TRUE(HoldUntilScreen(PadInput::Down, ScreenNamed("weightlessness-3")));
    kit_test::SetPadInput(pad, PadInput::Up, true);
    const bool ended = ResultShown(1500);
    kit_test::SetPadInput(pad, PadInput::Up, false);
    EXPECT_TRUE(ended) << "pushing up gave no result";
    Push(PadInput::A);  // retry
    h.Frames(5);
    EXPECT_FALSE(PlateShown()) << "A did not retry";
    LeaveForTheMainMenu(FORM_WEIGHTLESS_MENU);

    // Sandbox: Y closes the panel, the right stick aims, A places, X steps on.
    ChooseOnMainMenu(700, 470, FORM_FREE_SPACE);
    Push(PadInput::Y);
    const int before = h.BodiesBesidesGround();
    ASSERT_TRUE(SteerTo(PadStick::Right, 300, 200));
    Push(PadInput::A);
    h.Frames(5);
    EXPECT_GT(h.BodiesBesidesGround(), before) << "A placed nothing";
    const int placed = h.BodiesBesidesGround();
    Push(PadInput::X);  // the next action: a ball
    Push(PadInput::A);
    h.Frames(5);
    EXPECT_GT(h.BodiesBesidesGround(), placed) << "X did not step to the next action";
    // The shoulders save and undo, the sticks pressed in load and pick the slot.
    const int withBall = h.BodiesBesidesGround();
    Push(PadInput::RightShoulder);
    EXPECT_TRUE(DrawFrames(h).HasText("スロット1に保存しました"));
    Push(PadInput::A);
    h.Frames(5);
    EXPECT_GT(h.BodiesBesidesGround(), withBall);
    Push(PadInput::LeftShoulder);
    EXPECT_TRUE(DrawFrames(h).HasText("ひとつ戻しました"));
    EXPECT_EQ(h.BodiesBesidesGround(), withBall);
    Push(PadInput::LeftStick);
    EXPECT_TRUE(DrawFrames(h).HasText("スロット1を読み込みました"));
    Push(PadInput::RightStick);
    EXPECT_TRUE(DrawFrames(h).HasText("S:保存　L:読込　Z:戻す　Tab:スロット2"));
    EXPECT_TRUE(DrawFrames(h).HasText("パッド　LB:戻す　RB:保存　左スティック押し:読込　右スティック押し:スロット　RT:共有"));
    kit_test::SetPadTrigger(pad, 30000);  // the right trigger pulled: share
    h.Frames(2);
    kit_test::SetPadTrigger(pad, 0);
    EXPECT_TRUE(DrawFrames(h).HasText("リンクで共有できるのはブラウザ版です")) << "the desktop has no page to link to";
    Push(PadInput::Back);  // Enter: clear
    h.Frames(5);
    EXPECT_LT(h.BodiesBesidesGround(), placed);
    Push(PadInput::B);
    ASSERT_TRUE(h.ReachScreen(FORM_MAIN_MENU, 300));
}

TEST_F(PadPlay, StartPausesAndTheHelpLineNamesTheButtons) {
    h.Frames(10);
    EXPECT_FALSE(DrawFrames(h).HasText("パッド　A:すすむ　START:いちじていし")) << "help shown before the pad was used";
    kit_test::SetPadInput(pad, PadInput::Start, true);
    h.Frames(1);
    kit_test::SetPadInput(pad, PadInput::Start, false);
    EXPECT_TRUE(h.App().Paused());
    EXPECT_TRUE(DrawFrames(h).HasText("パッドのSTARTでつづける"));
    Push(PadInput::Start);
    EXPECT_FALSE(h.App().Paused());
    EXPECT_TRUE(DrawFrames(h).HasText("パッド　A:すすむ　START:いちじていし"));
    // A key from the keyboard hands the game back to it: the line goes.
    h.Tap(KEY_SPACE);
    EXPECT_FALSE(DrawFrames(h).HasText("パッド　A:すすむ　START:いちじていし"));
}

TEST_F(PadPlay, UnpluggedMidLevelLetsGoAndAnotherPadTakesOver) {
    h.GoTo(FORM_ROLLING_MENU);
    h.Frames(2);
    ASSERT_TRUE(HoldUntilScreen(PadInput::Up, ScreenNamed("rolling-1")));
    kit_test::SetPadInput(pad, PadInput::Right, true);
    h.Frames(2);
    ASSERT_TRUE(h.App().Input().Held(KEY_RIGHT));
    kit_test::UnplugPad(pad);
    h.Frames(2);
    EXPECT_EQ(kit_test::OpenPads(), 0);
    EXPECT_FALSE(h.App().Input().Held(KEY_RIGHT)) << "the pulled pad's button stayed held";

    pad = kit_test::PlugPad();
    const int second = kit_test::PlugPad();
    h.Frames(2);
    EXPECT_EQ(kit_test::OpenPads(), 2);
    // Both pads play at once: one holds right while the other taps up.
    kit_test::SetPadInput(second, PadInput::Right, true);
    h.Frames(1);
    kit_test::SetPadInput(pad, PadInput::Up, true);
    h.Frames(1);
    EXPECT_TRUE(h.App().Input().Held(KEY_RIGHT));
    EXPECT_TRUE(h.App().Input().Held(KEY_UP));
    kit_test::SetPadInput(pad, PadInput::Up, false);
    kit_test::SetPadInput(second, PadInput::Right, false);
    h.Frames(1);
    EXPECT_FALSE(h.App().Input().Held(KEY_RIGHT));
    Push(PadInput::B);
    EXPECT_TRUE(h.ReachScreen(FORM_ROLLING_MENU, 5));
    kit_test::UnplugPad(second);
}

TEST_F(PadPlay, LevelSelectTakesTheDpadClockwiseAndAForTheTutorial) {
    const struct {
        PadInput input;
        int level;
    } cases[] = {{PadInput::Up, ScreenNamed("weightlessness-1")},
                 {PadInput::Right, ScreenNamed("weightlessness-2")},
                 {PadInput::Down, ScreenNamed("weightlessness-3")},
                 {PadInput::Left, ScreenNamed("weightlessness-4")},
                 {PadInput::A, FORM_WEIGHTLESS_TUTORIAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        h.GoTo(FORM_WEIGHTLESS_MENU);
        h.Frames(2);
        EXPECT_TRUE(HoldUntilScreen(c.input, c.level));
    }
}

TEST_F(PadPlay, YOnALevelSelectStepsTheGameSpeed) {
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(2);
    for (const char* line : {"スペースキー:はやさ 75％", "スペースキー:はやさ 50％", "スペースキー:はやさ 100％"}) {
        Push(PadInput::Y);
        EXPECT_TRUE(DrawFrames(h).HasText(line)) << line;
    }
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
}
}  // namespace

// The demolition level-select and tutorial, played headless through the real frame loop.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/ScreenRow.h"
#include "app/Sound.h"
#include "games/breaker/BreakerGame_Menu.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "tests/support/GameHarness.h"

namespace {

const std::string kMusic = "sound\\game1\\lo_017.mp3";
const std::string kPistol = "sound\\game1\\ピストル.wav";

// One row of the key table: the keys go down together, one frame runs, and the screen then current
// is compared with the expected one.
struct KeyChoice {
    const char* what;
    std::initializer_list<int> held;  // pressed together before one frame
    // FORM_BREAKER_MENU here means the keys are ignored and the menu stays, as for Space and
    // Enter.
    int expected;
};

// Held T and F keys and a BackSpace press in the same frame: the F keys win
// (the highest of them), then BackSpace, then T.
const KeyChoice kChoices[] = {
    {"T", {KEY_T}, FORM_BREAKER_TUTORIAL},
    {"BackSpace", {KEY_BACK}, FORM_MAIN_MENU},
    {"F1", {KEY_F1}, ScreenNamed("demolition-1")},
    {"F3", {KEY_F3}, ScreenNamed("demolition-3")},
    {"F2 and F4", {KEY_F2, KEY_F4}, ScreenNamed("demolition-4")},
    {"F1 F2 F3", {KEY_F1, KEY_F2, KEY_F3}, ScreenNamed("demolition-3")},
    {"T and BackSpace", {KEY_T, KEY_BACK}, FORM_MAIN_MENU},
    {"F2 and BackSpace", {KEY_F2, KEY_BACK}, ScreenNamed("demolition-2")},
    {"T and F1", {KEY_T, KEY_F1}, ScreenNamed("demolition-1")},
    {"Space and Enter", {KEY_SPACE, KEY_RETURN}, FORM_BREAKER_MENU},
};

// Counts the blind's steps as they are drawn.
void CountBlindSteps(GameHarness& h, int* steps) {
    // A lambda without captures can serve as a plain function pointer, so the counter travels
    // through the context pointer. It must stay alive for as long as a blind can play with this
    // observer set.
    h.App().Transition().SetStepObserver(
        [](int, void* context) { ++*static_cast<int*>(context); }, steps);
}

TEST(BreakerGame, EveryScreenLoadsEveryPictureAndSound) {
    GameHarness h;
    for (const ScreenRow& row : ScreenTable()) {
        if (row.family != Family::Demolition) continue;
        const int form = row.id;
        SCOPED_TRACE(row.name);
        const BreakerGame& game = h.FormAs<BreakerGame>(form);
        EXPECT_GT(game.backgroundPicture, 0);
        EXPECT_GT(game.panelPicture, 0);
        for (int i = 0; i < breaker::PIC_COUNT; ++i) EXPECT_GT(game.pictures[i], 0) << "picture " << i;
        EXPECT_EQ(game.textColor, MakeColor(255, 255, 255));
    }
    // These are checked by path, because the sounds are looked up by file name rather than through
    // a field of the game.
    for (const std::string& path : {kMusic, kPistol, std::string("sound\\b_027.mp3")}) {
        EXPECT_TRUE(audio_test::State(path).loaded) << path;
    }
}

TEST(BreakerMenu, KeyPrioritiesAndWhatLeavingDoesToTheMusicAndBodies) {
    for (const KeyChoice& choice : kChoices) {
        SCOPED_TRACE(choice.what);
        // A fresh harness for each row keeps held keys, music and bodies of one choice from
        // reaching the next.
        GameHarness h;
        int blindSteps = 0;
        CountBlindSteps(h, &blindSteps);
        h.GoTo(FORM_BREAKER_MENU);
        h.Frames(3);
        ASSERT_EQ(h.BodiesBesidesGround(), BreakerGame_Menu::kBodyCount);
        ASSERT_TRUE(audio_test::State(kMusic).playing);

        // All keys go down before the single frame runs. With a frame between them the first key
        // could already have left the menu, and the priority would go untested.
        for (int key : choice.held) h.Press(key);
        h.Frames(1);
        for (int key : choice.held) h.Release(key);

        EXPECT_EQ(h.Current(), choice.expected);
        const bool left = choice.expected != FORM_BREAKER_MENU;
        // Leaving must empty the world and clear the built flag together; for the ignored pair
        // both stay as they were.
        EXPECT_EQ(h.BodiesBesidesGround(), left ? 0 : BreakerGame_Menu::kBodyCount);
        EXPECT_EQ(h.FormAs<BreakerGame_Menu>(FORM_BREAKER_MENU).built, !left);
        // Only the way back to the main menu plays the blind and leaves the family's
        // music behind.
        EXPECT_EQ(audio_test::State(kMusic).playing, choice.expected != FORM_MAIN_MENU);
        // A full blind is 30 steps. BackSpace alone gives 30, while F2 with BackSpace goes to a
        // level and gives 0.
        EXPECT_EQ(blindSteps, choice.expected == FORM_MAIN_MENU ? 30 : 0);
    }
}

TEST(BreakerMenu, TitleBoardFallsOntoTheFloorAndDropsAgainOnTheNextVisit) {
    GameHarness h;
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(1);
    BodySnapshot board;
    // Body 3 is the title board in the menu's scene.
    ASSERT_TRUE(h.World().GetBodySnapshot(3, &board));
    EXPECT_LT(board.yPx, 0) << "the board starts across the top edge";
    h.Frames(600);
    ASSERT_TRUE(h.World().GetBodySnapshot(3, &board));
    EXPECT_GT(board.yPx, 300) << "the board came down between the walls";
    EXPECT_LT(board.yPx, 525) << "and rests on the floor";
    EXPECT_GT(board.xPx, 25);
    EXPECT_LT(board.xPx, 875);

    // Go out through level 1 and come back with BackSpace. Leaving removes the menu's bodies, so
    // body 3 below belongs to a newly built scene.
    h.Press(KEY_F1);
    h.Frames(1);
    h.Release(KEY_F1);
    h.Frames(1);
    h.Tap(KEY_BACK);
    ASSERT_EQ(h.Current(), FORM_BREAKER_MENU);
    h.Frames(1);
    ASSERT_TRUE(h.World().GetBodySnapshot(3, &board));
    EXPECT_LT(board.yPx, 0) << "a new visit drops a new board";
}

class BreakerTutorialTest : public ::testing::Test {
protected:
    // The cursor is parked in the corner, far from the ball, so that page 3 cannot pass before a
    // test moves the mouse near it.
    void SetUp() override {
        h.MoveMouse(0, 0);
        h.GoTo(FORM_BREAKER_TUTORIAL);
        h.Frames(1);
    }
    BreakerGame_Tutorial& Tutorial() {
        return h.FormAs<BreakerGame_Tutorial>(FORM_BREAKER_TUTORIAL);
    }
    int Step() { return Tutorial().tutorialStep; }
    PixelPoint Ball() { return h.World().GetBodyPosition(BreakerGame_Tutorial::kBallId); }
    // Compares squared speed with 100, so moving means faster than 10 pixels per second. The
    // slight jitter of a resting ball stays below that: 3 across and 4 down give 25.
    bool BallMoving() {
        BodySnapshot s;
        h.World().GetBodySnapshot(BreakerGame_Tutorial::kBallId, &s);
        return s.vxPx * s.vxPx + s.vyPx * s.vyPx > 100.0f;
    }
    GameHarness h;
};

TEST_F(BreakerTutorialTest, PagesFollowSpaceTheApproachAndTheThrow) {
    EXPECT_EQ(h.BodiesBesidesGround(), 62);
    BodySnapshot ball;
    ASSERT_TRUE(h.World().GetBodySnapshot(BreakerGame_Tutorial::kBallId, &ball));
    EXPECT_FALSE(ball.isStatic);
    EXPECT_EQ(Step(), 0);

    h.Tap(KEY_SPACE);
    h.Tap(KEY_SPACE);
    h.Tap(KEY_SPACE);
    ASSERT_EQ(Step(), 3);
    // Without this wait, leftover motion from settling could be mistaken for a throw in the checks
    // below.
    h.Frames(240);  // the bricks and the ball settle
    EXPECT_FALSE(BallMoving());

    // Page 3 wants the cursor within 100 pixels; Space does nothing here.
    h.Tap(KEY_SPACE);
    EXPECT_EQ(Step(), 3);
    // Taken once the ball is at rest, since the distances below are exact to the pixel: 100 must
    // fail and 99 must pass.
    PixelPoint ball3 = Ball();
    h.MoveMouse(ball3.x - 100, ball3.y);
    h.Frames(3);
    EXPECT_EQ(Step(), 3) << "exactly 100 pixels away is not near enough";

    // A click within throwing reach does not throw on this page.
    h.ClickAt(ball3.x - 150, ball3.y);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(BallMoving());
    EXPECT_EQ(audio_test::State(kPistol).starts, 0);

    h.MoveMouse(ball3.x - 99, ball3.y);
    h.Frames(2);
    EXPECT_EQ(Step(), 4);
    EXPECT_FALSE(BallMoving()) << "coming near does not throw";

    // Page 4: Space does nothing, a click 200 pixels away does nothing.
    h.Tap(KEY_SPACE);
    EXPECT_EQ(Step(), 4);
    // Read again because the ball is a live body and the 200 pixel limit is also tested to the
    // pixel.
    const PixelPoint ball4 = Ball();
    h.ClickAt(ball4.x - 200, ball4.y);
    EXPECT_EQ(Step(), 4);
    EXPECT_FALSE(BallMoving());

    // Just within 200 pixels the aim line shows and a click throws toward the cursor.
    h.MoveMouse(ball4.x - 199, ball4.y);
    h.Frames(2);
    // The cursor is 199 pixels left of the ball at the same height, so a point 100 pixels left
    // lies about halfway along the line.
    EXPECT_EQ(kit_test::ReadScreenPixel(ball4.x - 100, ball4.y), 0x969600u) << "aim line";
    h.ClickAt(ball4.x - 199, ball4.y);
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(audio_test::State(kPistol).starts, 1);
    BodySnapshot thrown;
    ASSERT_TRUE(h.World().GetBodySnapshot(BreakerGame_Tutorial::kBallId, &thrown));
    // The cursor is to the left, so a throw toward it has a negative horizontal speed.
    EXPECT_LT(thrown.vxPx, -500) << "the ball flies toward the cursor";

    h.Tap(KEY_SPACE);
    EXPECT_EQ(Step(), 6);
    // Space on the last page plays the blind in that frame's draw; the next frame hands over.
    int blindSteps = 0;
    // Set only now, so the count covers the blind of this exit alone.
    CountBlindSteps(h, &blindSteps);
    h.Press(KEY_SPACE);
    h.Frames(1);
    h.Release(KEY_SPACE);
    EXPECT_EQ(Step(), BreakerGame_Tutorial::kLeavingStep);
    EXPECT_EQ(blindSteps, 30);
    EXPECT_EQ(h.Current(), FORM_BREAKER_TUTORIAL);
    h.Frames(1);
    EXPECT_EQ(h.Current(), FORM_BREAKER_MENU);
    EXPECT_EQ(h.BodiesBesidesGround(), 0) << "the tutorial removed its scene";
    // With the counter back at 0, the next visit numbers its bodies from the start and the ball
    // gets kBallId again.
    EXPECT_EQ(h.FormAs<BreakerGame_Tutorial>(FORM_BREAKER_TUTORIAL).nextBodyId, 0);
    EXPECT_TRUE(audio_test::State(kMusic).playing) << "the family's music plays on";
}

TEST_F(BreakerTutorialTest, BackSpaceAndEnterDoNotLeaveAndANewVisitStartsAtPageZero) {
    h.Tap(KEY_SPACE);
    h.Tap(KEY_BACK);
    h.Tap(KEY_RETURN);
    EXPECT_EQ(h.Current(), FORM_BREAKER_TUTORIAL);
    // Only the Space counted: BackSpace and Enter neither left the tutorial nor turned a page.
    EXPECT_EQ(Step(), 1);

    // Leave through the pages, then come back.
    for (int i = 0; i < 2; ++i) h.Tap(KEY_SPACE);
    // Distance 0 is within the 100 pixels of page 3, which brings up page 4; the click 50 pixels
    // away then throws and gives page 5.
    h.MoveMouse(Ball().x, Ball().y);
    h.Frames(2);
    h.ClickAt(Ball().x - 50, Ball().y);
    ASSERT_EQ(Step(), 5);
    // The first Space shows page 6, the second plays the blind; the extra frame lets the menu take
    // over.
    for (int i = 0; i < 2; ++i) h.Tap(KEY_SPACE);
    h.Frames(1);
    ASSERT_EQ(h.Current(), FORM_BREAKER_MENU);

    h.Press(KEY_T);
    h.Frames(1);
    h.Release(KEY_T);
    ASSERT_EQ(h.Current(), FORM_BREAKER_TUTORIAL);
    h.Frames(1);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(h.BodiesBesidesGround(), 62);
    BodySnapshot ball;
    ASSERT_TRUE(h.World().GetBodySnapshot(BreakerGame_Tutorial::kBallId, &ball));
    // The earlier throw sent the ball left, so finding it near its starting place shows that it
    // was built anew.
    EXPECT_NEAR(ball.xPx, 720, 2) << "a fresh scene";
}

}  // namespace

// The weightlessness level-select and tutorial through the real frame loop.
#include "app/ScreenRow.h"
#include "tests/support/WeightlessFixture.h"

namespace {

// The step number is ignored; only the number of calls counts. The pointer must be the int
// registered along with this callback.
void CountBlindStep(int, void* count) { ++*static_cast<int*>(count); }

// Adds a tally of blind steps to the weightlessness fixture. The tally starts at 0 for each test
// and is not reset within one, so every expectation on it covers the whole path walked so far.
class WeightlessScreens : public WeightlessTest {
protected:
    WeightlessScreens() { h.App().Transition().SetStepObserver(CountBlindStep, &blindSteps); }
    // The observer holds the address of blindSteps, which is destroyed before the base class part,
    // so it has to be detached here. Otherwise a later step would write to a dead member.
    ~WeightlessScreens() override { h.App().Transition().SetStepObserver(nullptr, nullptr); }

    void ExpectGravity(float gx, float gy) {
        // No test expects -1, so a gravity call that left these variables untouched would fail the
        // comparison instead of passing by chance.
        float x = -1, y = -1;
        h.World().GetGravity(&x, &y);
        EXPECT_FLOAT_EQ(x, gx);
        EXPECT_FLOAT_EQ(y, gy);
    }
    // Reads the form whether or not it is the current one, which lets a test check that the page
    // is back at 0 after the tutorial has been left.
    int Page() { return h.FormAs<WeightlessnessGame_Tutorial>(FORM_WEIGHTLESS_TUTORIAL).tutorialStep; }
    BodySnapshot TutorialBlock() {
        return Body(h.FormAs<WeightlessnessGame_Tutorial>(FORM_WEIGHTLESS_TUTORIAL).playerBlockId);
    }

    int blindSteps = 0;
};

// The world starts at 9.8 but comes back at 9, so leaving the family is expected to set its own
// value and not to restore the one found on entry.
TEST_F(WeightlessScreens, GravityIsOffInsideTheFamilyAndNineOnTheWayBack) {
    ExpectGravity(0, 9.8f);
    OpenLevelSelect();
    ExpectGravity(0, 0);
    EXPECT_EQ(h.BodiesBesidesGround(), 5) << "four walls and the title box";
    Choose(KEY_F2, ScreenNamed("weightlessness-2"));
    ExpectGravity(0, 0);
    h.Tap(KEY_BACK);
    ASSERT_EQ(h.Current(), FORM_WEIGHTLESS_MENU);
    ExpectGravity(0, 0);
    EXPECT_EQ(blindSteps, 0) << "moves inside the family show no blind";
    EXPECT_TRUE(audio_test::State(kWeightlessMusic).playing);

    // One frame runs with the key down, so the change of form, the new gravity and all 30 blind
    // steps have to happen within that frame.
    h.Press(KEY_BACK);
    h.Frames(1);
    h.Release(KEY_BACK);
    EXPECT_EQ(h.Current(), FORM_MAIN_MENU);
    ExpectGravity(0, 9);
    EXPECT_EQ(blindSteps, 30) << "the blind plays once onto the main menu's picture";
    EXPECT_FALSE(audio_test::State(kWeightlessMusic).playing) << "the family's music stops";
    EXPECT_EQ(h.BodiesBesidesGround(), 0);
    // The menu's id counter must start again at 0, because other tests address bodies by fixed
    // number, such as 0 to 3 for the walls and 4 for the title box.
    EXPECT_EQ(h.FormAs<WeightlessnessGame_Menu>(FORM_WEIGHTLESS_MENU).nextBodyId, 0);
}

TEST_F(WeightlessScreens, EveryScreenLoadsEveryPictureOfTheFamily) {
    // The build writes the game's pictures beside the tests, so each path must load.
    for (const ScreenRow& row : ScreenTable()) {
        // The other families' rows are skipped; the remaining forms are inspected without being
        // opened through the menu.
        if (row.family != Family::Weightlessness) continue;
        const int form = row.id;
        SCOPED_TRACE(row.name);
        auto& screen = h.FormAs<WeightlessnessGame>(form);
        EXPECT_GT(screen.backgroundPicture, 0);
        EXPECT_GT(screen.panelPicture, 0);
        for (int slot = 0; slot < weightless::PIC_COUNT; ++slot) EXPECT_GT(screen.pictures[slot], 0) << "slot " << slot;
        EXPECT_EQ(screen.textColor, MakeColor(255, 255, 255));
    }
}

TEST_F(WeightlessScreens, TheTitleBoxFloatsAndTurnsWithoutGravity) {
    OpenLevelSelect();
    h.Frames(30);
    const BodySnapshot title = Body(4);
    // Its start push (100, 100) N and torque 500 N m set it drifting and turning for good.
    EXPECT_GT(title.vxPx, 0.0f);
    EXPECT_GT(title.vyPx, 0.0f);
    EXPECT_NE(title.angularVelocity, 0.0f);
    EXPECT_EQ(title.image, h.FormAs<WeightlessnessGame_Menu>(FORM_WEIGHTLESS_MENU).pictures[weightless::PIC_TITLE]);
    for (int wall = 0; wall < 4; ++wall) EXPECT_EQ(Body(wall).image, 0) << "walls are not drawn";
}

// One row of the key table: the keys in held go down first, then Backspace if backSpace is set,
// and expected is the form that must be current one frame later.
struct KeyChoice {
    const char* name;
    std::vector<int> held;
    bool backSpace;
    int expected;
};

class WeightlessLevelSelectKeys : public WeightlessScreens,
                                  public ::testing::WithParamInterface<KeyChoice> {};

// All keys are down before the single frame runs, so the result shows the order of priority and
// not the order of pressing. F1 beats T although T is pressed first, and F2 beats Backspace
// although Backspace is pressed last.
TEST_P(WeightlessLevelSelectKeys, FirstHeldKeyWins) {
    const KeyChoice& c = GetParam();
    OpenLevelSelect();
    for (int key : c.held) h.Press(key);
    if (c.backSpace) h.Press(KEY_BACK);
    h.Frames(1);
    EXPECT_EQ(h.Current(), c.expected);
    // Only the way back to the main menu turns gravity on and shows the blind.
    const bool toMainMenu = c.expected == FORM_MAIN_MENU;
    ExpectGravity(0, toMainMenu ? 9.0f : 0.0f);
    EXPECT_EQ(blindSteps, toMainMenu ? 30 : 0);
    EXPECT_EQ(audio_test::State(kWeightlessMusic).playing, !toMainMenu);
    for (int key : c.held) h.Release(key);
    h.Release(KEY_BACK);
}

INSTANTIATE_TEST_SUITE_P(
    WeightlessKeys, WeightlessLevelSelectKeys,
    ::testing::Values(KeyChoice{"F1", {KEY_F1}, false, ScreenNamed("weightlessness-1")},
                      KeyChoice{"F4 over F1", {KEY_F1, KEY_F4}, false, ScreenNamed("weightlessness-4")},
                      KeyChoice{"F3 over F2", {KEY_F2, KEY_F3}, false, ScreenNamed("weightlessness-3")},
                      KeyChoice{"F1 over T", {KEY_T, KEY_F1}, false, ScreenNamed("weightlessness-1")},
                      KeyChoice{"T", {KEY_T}, false, FORM_WEIGHTLESS_TUTORIAL},
                      KeyChoice{"F2 over BackSpace", {KEY_F2}, true, ScreenNamed("weightlessness-2")},
                      KeyChoice{"T over BackSpace", {KEY_T}, true, FORM_WEIGHTLESS_TUTORIAL},
                      KeyChoice{"BackSpace", {}, true, FORM_MAIN_MENU},
                      KeyChoice{"nothing", {}, false, FORM_WEIGHTLESS_MENU}),
    [](const ::testing::TestParamInfo<KeyChoice>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "F4 over F1"
        // becomes "F4_over_F1". Two rows must not end up with the same name. The cast matters
        // because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(WeightlessScreens, TutorialPagesTurnWithSpaceExceptTheArrowPage) {
    OpenLevelSelect();
    Choose(KEY_T, FORM_WEIGHTLESS_TUTORIAL);
    EXPECT_EQ(h.BodiesBesidesGround(), 5);
    EXPECT_EQ(Page(), 0);
    h.Tap(KEY_RIGHT);
    EXPECT_EQ(Page(), 0) << "arrows do not turn page 0";
    EXPECT_FLOAT_EQ(TutorialBlock().vxPx, 0.0f) << "no thrust before page 2";
    h.Tap(KEY_SPACE);
    h.Tap(KEY_SPACE);
    ASSERT_EQ(Page(), 2);
    // Three taps rather than one show that the page holds against repeated presses and does not
    // merely miss the first.
    for (int i = 0; i < 3; ++i) h.Tap(KEY_SPACE);
    EXPECT_EQ(Page(), 2) << "page 2 waits for an arrow key";
    h.Tap(KEY_DOWN);
    EXPECT_EQ(Page(), 3);
    h.Tap(KEY_LEFT);
    EXPECT_EQ(Page(), 3) << "arrows do not turn page 3";
    // Four taps lead from page 3 to page 7, one page each.
    for (int i = 0; i < 4; ++i) h.Tap(KEY_SPACE);
    ASSERT_EQ(Page(), 7);
    EXPECT_FALSE(h.FormAs<WeightlessnessGame_Tutorial>(FORM_WEIGHTLESS_TUTORIAL).controlsEnabled);

    // Page 7: no thrust any more.
    const BodySnapshot before = TutorialBlock();
    h.Tap(KEY_RIGHT, 5);
    EXPECT_FLOAT_EQ(TutorialBlock().vxPx, before.vxPx);

    // Space shows page 8 for one frame, which plays the blind; the level-select follows.
    h.Press(KEY_SPACE);
    h.Frames(1);
    h.Release(KEY_SPACE);
    EXPECT_EQ(Page(), 8);
    EXPECT_EQ(blindSteps, 30);
    EXPECT_EQ(h.Current(), FORM_WEIGHTLESS_TUTORIAL);
    // The second frame makes the move. The count staying at 30 shows that the blind is not played
    // again for it.
    h.Frames(1);
    EXPECT_EQ(h.Current(), FORM_WEIGHTLESS_MENU);
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(h.BodiesBesidesGround(), 0);
    EXPECT_EQ(blindSteps, 30);
    EXPECT_TRUE(audio_test::State(kWeightlessMusic).playing);
}

// The numbers fix one push at 12.5 px/s: the single tap on page 2 gives 2 x 12.5 = 25, and two
// held frames on page 3 add another 25, making 50. A change to either push path shows up as a
// different speed.
TEST_F(WeightlessScreens, TutorialThrustWorksFromPage2AndPushesTwiceOnIt) {
    OpenLevelSelect();
    Choose(KEY_T, FORM_WEIGHTLESS_TUTORIAL);
    h.Tap(KEY_SPACE);
    h.Tap(KEY_SPACE);
    ASSERT_EQ(Page(), 2);
    h.Frames(1);  // the page has switched the controls on
    EXPECT_TRUE(h.FormAs<WeightlessnessGame_Tutorial>(FORM_WEIGHTLESS_TUTORIAL).controlsEnabled);
    EXPECT_FLOAT_EQ(TutorialBlock().vxPx, 0.0f);

    // On page 2 an arrow pushes twice: once by the controls, once by the page's own test.
    h.Tap(KEY_RIGHT);
    EXPECT_EQ(Page(), 3);
    EXPECT_FLOAT_EQ(TutorialBlock().vxPx, 25.0f);
    // From page 3 on, once per frame held.
    h.Tap(KEY_RIGHT, 2);
    EXPECT_FLOAT_EQ(TutorialBlock().vxPx, 50.0f);
    EXPECT_FALSE(TutorialBlock().hit);
}

}  // namespace

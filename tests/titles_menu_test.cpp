// The main menu: its buttons, its strict hit rectangles, the 80-update count and the
// clean hand-over to the chosen game.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Sound.h"
#include "screens/MenuShowForm.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr const char* kMenuMusic = "sound\\Mmeny\\loop1.mp3";
constexpr const char* kBreakSound = "sound\\Mmeny\\bom13.wav";

struct Button {
    int centreX, centreY;  // centre of the four pieces
    int targetForm;
};
constexpr Button kButtons[4] = {{200, 200, FORM_BREAKER_MENU},
                                {700, 200, FORM_ROLLING_MENU},
                                {200, 470, FORM_WEIGHTLESS_MENU},
                                {700, 470, FORM_FREE_SPACE}};

// A menu that has been entered and built, the mouse away from every button.
struct MenuFixture {
    GameHarness h;
    MenuShowForm& menu = h.FormAs<MenuShowForm>(FORM_MAIN_MENU);

    MenuFixture() {
        h.MoveMouse(450, 330);
        h.GoTo(FORM_MAIN_MENU);
        h.Frames(1);
    }
    // Presses at (x, y) and runs the frame whose Update sees it: the one it arrives in.
    // The move gets a frame of its own so that the press lands where the cursor went.
    void ClickAndSee(int x, int y, int button = MOUSE_LEFT) {
        h.MoveMouse(x, y);
        h.Frames(1);
        h.PressMouse(button);
        h.Frames(1);
        h.ReleaseMouse(button);
    }
};

}  // namespace

// The buttons are a static shelf and four pieces each, ids 1 to 20; nothing has id 0.
TEST(TitlesMenu, BuildsFourButtonsWithIdsOneToTwenty) {
    MenuFixture f;
    EXPECT_EQ(f.h.BodiesBesidesGround(), 20);
    EXPECT_FALSE(f.h.World().HasBody(0));
    const float pieceMass = 0.3f * (50 / 300.0f) * (50 / 300.0f);
    for (int k = 0; k < 4; ++k) {
        const int shelf = 1 + 5 * k;
        BodySnapshot s;
        ASSERT_TRUE(f.h.World().GetBodySnapshot(shelf, &s));
        EXPECT_TRUE(s.isStatic) << "shelf " << shelf;
        EXPECT_EQ(f.h.World().GetBodyPosition(shelf),
                  (PixelPoint{kButtons[k].centreX, kButtons[k].centreY + 60}));
        const int dx[4] = {-25, 25, -25, 25};
        const int dy[4] = {-25, -25, 25, 25};
        for (int p = 0; p < 4; ++p) {
            ASSERT_TRUE(f.h.World().GetBodySnapshot(shelf + 1 + p, &s));
            EXPECT_FALSE(s.isStatic);
            EXPECT_NEAR(s.mass, pieceMass, pieceMass * 0.01f);
            EXPECT_EQ(s.image, f.menu.buttonImages[4 * k + p]) << "piece " << shelf + 1 + p;
            // Built in this frame's Update, after its step: exactly where they were put.
            EXPECT_NEAR(s.xPx, kButtons[k].centreX + dx[p], 0.01f);
            EXPECT_NEAR(s.yPx, kButtons[k].centreY + dy[p], 0.01f);
        }
    }
    // Left alone, the pieces come to rest on their shelves.
    f.h.Frames(120);
    for (int id : {4, 9, 14, 19}) {
        BodySnapshot s;
        ASSERT_TRUE(f.h.World().GetBodySnapshot(id, &s));
        EXPECT_NEAR(s.yPx, f.h.World().GetBodyPosition(id - 3).y - 40, 4.0f) << "piece " << id;
    }
}

// Clicks on and just inside the edges of each button's rectangle: the edges miss.
TEST(TitlesMenu, HitRectanglesAreStrict) {
    struct Case {
        int x, y;
        int button;  // -1: nothing
    };
    const Case cases[] = {
        {150, 200, -1}, {250, 200, -1}, {200, 150, -1}, {200, 250, -1},
        {151, 151, 0},  {249, 249, 0},  {151, 249, 0},  {249, 151, 0},
        {650, 200, -1}, {750, 200, -1}, {651, 151, 1},  {749, 249, 1},
        {200, 420, -1}, {200, 520, -1}, {151, 421, 2},  {249, 519, 2},
        {700, 420, -1}, {700, 520, -1}, {651, 421, 3},  {749, 519, 3},
        {450, 330, -1}, {250, 250, -1},
    };
    MenuFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "click at " << c.x << "," << c.y);
        f.ClickAndSee(c.x, c.y);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(f.menu.chosen[k], k == c.button) << "button " << k;
        f.h.Frames(1);
        if (c.button >= 0) {
            // Let it hand over, then come back to a freshly built menu.
            f.h.Frames(79);
            ASSERT_EQ(f.h.Current(), kButtons[c.button].targetForm);
            f.h.MoveMouse(450, 330);
            f.h.GoTo(FORM_MAIN_MENU);
            f.h.Frames(1);
        }
    }
}

// The game's screen takes over in the 80th Update after the click's; by then the menu
// has removed all its bodies and stopped its music and sound.
TEST(TitlesMenu, ClickHandsOverInThe80thUpdateAfterIt) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        MenuFixture f;
        EXPECT_TRUE(audio_test::State(kMenuMusic).playing);
        f.ClickAndSee(kButtons[k].centreX, kButtons[k].centreY);
        EXPECT_EQ(f.menu.chosenFrames[k], 1);
        EXPECT_TRUE(audio_test::State(kBreakSound).playing);
        f.h.Frames(79);
        EXPECT_EQ(f.h.Current(), FORM_MAIN_MENU);
        f.h.Frames(1);
        EXPECT_EQ(f.h.Current(), kButtons[k].targetForm);
        EXPECT_EQ(f.h.BodiesBesidesGround(), 0);
        EXPECT_FALSE(audio_test::State(kMenuMusic).playing);
        EXPECT_FALSE(audio_test::State(kBreakSound).playing);
        EXPECT_FALSE(f.menu.built);
        EXPECT_EQ(f.menu.frameCount, 1) << "cleared by the last Update, counted by its Draw";
        for (int j = 0; j < 4; ++j) {
            EXPECT_FALSE(f.menu.chosen[j]);
            EXPECT_EQ(f.menu.chosenFrames[j], 0);
        }
    }
}

// Two buttons within 80 updates: both are knocked apart, the first one's game follows.
// Clicking the first again neither restarts its count nor hurts; right clicks do nothing.
TEST(TitlesMenu, FirstChosenButtonWinsAndRepeatsDoNotRestartTheCount) {
    MenuFixture f;
    const int breaksBefore = audio_test::State(kBreakSound).starts;
    f.ClickAndSee(200, 470, MOUSE_RIGHT);  // right button: nothing
    f.h.Frames(1);
    EXPECT_FALSE(f.menu.chosen[2]);

    f.ClickAndSee(200, 470);  // weightlessness first
    f.h.Frames(20);
    f.ClickAndSee(700, 200);  // then rolling
    f.h.Frames(10);
    f.ClickAndSee(200, 470);  // weightlessness again
    EXPECT_EQ(audio_test::State(kBreakSound).starts - breaksBefore, 3);
    EXPECT_TRUE(f.menu.chosen[1]);
    EXPECT_TRUE(f.menu.chosen[2]);

    // Both buttons' top-left pieces have flown off their places.
    BodySnapshot rollingPiece, weightlessPiece;
    ASSERT_TRUE(f.h.World().GetBodySnapshot(7, &rollingPiece));
    ASSERT_TRUE(f.h.World().GetBodySnapshot(12, &weightlessPiece));
    EXPECT_GT(std::abs(rollingPiece.xPx - 675) + std::abs(rollingPiece.yPx - 175), 20);
    EXPECT_GT(std::abs(weightlessPiece.xPx - 175) + std::abs(weightlessPiece.yPx - 445), 20);

    // Weightlessness's count started at 1 in its click's Update: 1 + 20 + 2 + 10 + 2.
    EXPECT_EQ(f.menu.chosenFrames[2], 35);
    f.h.Frames(80 - 35);
    EXPECT_EQ(f.h.Current(), FORM_MAIN_MENU);
    f.h.Frames(1);
    EXPECT_EQ(f.h.Current(), FORM_WEIGHTLESS_MENU);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 0);
}

// Every body and joint each weightlessness screen builds, against its layout table,
// and the order and place in which the bodies' pictures are drawn.
#include "app/ScreenRow.h"
#include "tests/support/ScreenLayout.h"
#include "tests/support/WeightlessFixture.h"

namespace {

constexpr Made SB = Made::StaticBox;
constexpr Made SC = Made::StaticBall;
constexpr Made DB = Made::DynamicBox;
constexpr Made DC = Made::DynamicBall;

constexpr const char* kPlayer = "picture\\game3\\プレイヤ.bmp";
constexpr const char* kWallAcross = "picture\\game3\\外壁よこ.bmp";
constexpr const char* kWallUpright = "picture\\game3\\外壁たて.bmp";

TableBody Block(float x, float y, float startTorque = 1.5f) {
    return {"player's block", DB, x, y, 60, 60, 0, 5.0f, 1.0f, 1.0f, kPlayer, startTorque};
}

struct ScreenTable {
    const char* screen;
    int key;  // held on the level-select to get there; 0: the level-select itself
    int form;
    std::vector<TableBody> bodies;
    std::vector<TableJoint> joints;
};

const std::vector<ScreenTable>& Screens() {
    static const std::vector<ScreenTable> screens = {
        {"level-select", 0, FORM_WEIGHTLESS_MENU,
         {
             {"left wall", SB, 0, 300, 50, 600, 0, 0, 1.0f, 0.3f, ""},
             {"right wall", SB, 900, 300, 50, 600, 0, 0, 1.0f, 0.3f, ""},
             {"top wall", SB, 450, -100, 900, 50, 0, 0, 1.0f, 0.3f, ""},
             {"bottom wall", SB, 450, 700, 900, 50, 0, 0, 1.0f, 0.3f, ""},
             {"title box", DB, 450, 300, 450, 350, 0, 3.0f, 0.6f, 0.4f, "picture\\game3\\Title.bmp", 500.0f, 100.0f,
              100.0f},
         },
         {}},
        {"level 1", KEY_F1, ScreenNamed("weightlessness-1"),
         {
             Block(200, 200),
             {"upper corridor wall", SB, 650, 220, 500, 40, 0, 0, 1.0f, 0.0f, "picture\\game3\\1\\通路.bmp"},
             {"lower corridor wall", SB, 650, 380, 500, 40, 0, 0, 1.0f, 0.0f, "picture\\game3\\1\\通路.bmp"},
             {"bar above", SB, 200, 100, 200, 40, 0, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"bar below", SB, 200, 500, 200, 40, 0, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"upper right bar", SB, 350, 150, 200, 40, 45, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"lower right bar", SB, 350, 450, 200, 40, -45, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"left bar", SB, 0, 300, 200, 40, 90, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"upper left bar", SB, 60, 150, 200, 40, -30, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
             {"lower left bar", SB, 60, 450, 200, 40, 30, 0, 1.0f, 0.0f, "picture\\game3\\1\\壁1.bmp"},
         },
         {}},
        {"level 2", KEY_F2, ScreenNamed("weightlessness-2"),
         {
             Block(700, 500),
             {"top wall", SB, 450, 0, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"bottom wall", SB, 450, 600, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"right wall", SB, 900, 300, 40, 600, 0, 0, 1.0f, 0.0f, kWallUpright},
             {"left wall", SB, 40, 480, 40, 600, 0, 0, 1.0f, 0.0f, kWallUpright},
             {"attracting ball 1", SC, 450, 300, 50, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\2\\GP1.bmp"},
             {"attracting ball 2", SC, 500, 80, 30, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\2\\GP2.bmp"},
             {"attracting ball 3", SC, 150, 230, 40, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\2\\GP3.bmp"},
             {"attracting ball 4", SC, 200, 500, 40, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\2\\GP4.bmp"},
             {"attracting ball 5", SC, 720, 300, 40, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\2\\GP5.bmp"},
         },
         {}},
        {"level 3", KEY_F3, ScreenNamed("weightlessness-3"),
         {
             Block(500, 500, 0.0f),  // starts still, so that it fits the corner out of the bar's reach
             {"centre attracting ball", SC, 300, 300, 50, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\3\\GP1.bmp"},
             {"upper corner attracting ball", SC, 30, 24, 50, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\3\\GP1.bmp"},
             {"lower corner attracting ball", SC, 30, 570, 50, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\3\\GP1.bmp"},
             // The second character of the bar's picture is a full-width hyphen-minus.
             {"turning bar", DB, 300, 300, 500, 40, 0, 5.0f, 1.0f, 0.0f, "picture\\game3\\3\\バ\xEF\xBC\x8D.bmp", 6.0f},
             {"trap", DB, 770, 40, 300, 40, 0, 5.0f, 1.0f, 0.0f, "picture\\game3\\3\\トラップ.bmp"},
             {"top wall", SB, 450, 0, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"bottom wall", SB, 450, 600, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"left wall", SB, 0, 300, 40, 600, 0, 0, 1.0f, 0.0f, kWallUpright},
             {"inner wall, upper piece", SB, 600, 80, 40, 300, 0, 0, 1.0f, 0.0f, "picture\\game3\\3\\外壁1たて.bmp"},
             {"inner wall, lower piece", SB, 600, 520, 40, 300, 0, 0, 1.0f, 0.0f, "picture\\game3\\3\\外壁1たて.bmp"},
         },
         {{"the bar's hinge on the centre ball", JointLayoutReadout::Kind::Revolute, 1, 4, 300, 300}}},
        {"level 4", KEY_F4, ScreenNamed("weightlessness-4"),
         {
             Block(800, 500),
             {"small body 1", DB, 800, 100, 100, 60, kRandomAngle, 5.0f, 1.0f, 1.0f, "picture\\game3\\4\\雑魚1.bmp"},
             {"small body 2", DB, 500, 50, 80, 80, kRandomAngle, 5.0f, 1.0f, 1.0f, "picture\\game3\\4\\雑魚2.bmp"},
             {"small body 3", DC, 700, 200, 40, 0, kRandomAngle, 5.0f, 1.0f, 1.0f, "picture\\game3\\4\\雑魚3.bmp"},
             {"sun", SC, 200, 560, 350, 0, 0, 0, 1.0f, 0.0f, "picture\\game3\\4\\Sun.bmp"},
             {"top wall", SB, 450, 0, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"bottom wall", SB, 450, 600, 900, 40, 0, 0, 1.0f, 0.0f, kWallAcross},
             {"right wall", SB, 900, 300, 40, 600, 0, 0, 1.0f, 0.0f, kWallUpright},
         },
         {}},
        {"tutorial", KEY_T, FORM_WEIGHTLESS_TUTORIAL,
         {
             {"floor", SB, 450, 570, 800, 60, 0, 0, 1.0f, 0.0f, "picture\\game3\\T\\台.bmp"},
             {"ceiling", SB, 450, 30, 800, 60, 0, 0, 1.0f, 0.0f, "picture\\game3\\T\\台.bmp"},
             {"left wall", SB, 30, 300, 60, 600, 0, 0, 1.0f, 0.0f, "picture\\game3\\T\\壁.bmp"},
             {"right wall", SB, 870, 300, 60, 600, 0, 0, 1.0f, 0.0f, "picture\\game3\\T\\壁.bmp"},
             Block(450, 300),
         },
         {}},
    };
    return screens;
}

class WeightlessLayout : public WeightlessTest {};

// Each screen as the player reaches it, in the frame that builds it: the bodies and
// joints the world holds, the pictures drawn on them (newest first, each on its body),
// and after one step the spin and drift their starting pushes gave them.
TEST_F(WeightlessLayout, EveryScreenBuildsItsTable) {
    for (const ScreenTable& screen : Screens()) {
        SCOPED_TRACE(screen.screen);
        h.GoTo(FORM_WEIGHTLESS_MENU);
        DrawnFrame built = DrawFrames(h);
        if (screen.key != 0) {
            h.Press(screen.key);
            ASSERT_TRUE(h.ReachScreen(screen.form, 5));
            h.Release(screen.key);
            built = DrawFrames(h);
        }
        const std::vector<BodyLayoutReadout> bodies = h.World().ReadBodyLayout();
        EXPECT_TRUE(BodiesMatchTable(screen.screen, bodies, screen.bodies));
        EXPECT_TRUE(JointsMatchTable(screen.screen, h.World().ReadJointLayout(), screen.joints));
        EXPECT_TRUE(BodiesDrawnNewestFirst(screen.screen, built, bodies, screen.bodies)) << built.Dump();
        h.Frames(1);
        EXPECT_TRUE(StartingPushesMatchTable(screen.screen, h.World(), screen.bodies));
        // Back to the level-select for the next screen (the tutorial comes last: it has no way back).
        if (screen.key != 0 && screen.key != KEY_T) h.Tap(KEY_BACK);
    }
}

// Level 4's small bodies start at random whole angles, new ones at every build; the
// rest of the layout stays put, and the pictures follow the drawn angles.
TEST_F(WeightlessLayout, Level4AnglesAreRedrawnAtEveryBuild) {
    const ScreenTable& level4 = Screens()[4];
    OpenLevelSelect();
    Choose(KEY_F4, ScreenNamed("weightlessness-4"));
    std::vector<std::vector<float>> seen;
    for (int build = 0; build < 6; ++build) {
        h.Press(KEY_RETURN);
        h.Frames(1);  // torn down
        h.Release(KEY_RETURN);
        const DrawnFrame frame = DrawFrames(h);  // rebuilt
        const std::vector<BodyLayoutReadout> bodies = h.World().ReadBodyLayout();
        ASSERT_TRUE(BodiesMatchTable("level 4, build " + std::to_string(build), bodies, level4.bodies));
        EXPECT_TRUE(BodiesDrawnNewestFirst("level 4", frame, bodies, level4.bodies));
        seen.push_back({bodies[1].angleDeg, bodies[2].angleDeg, bodies[3].angleDeg});
    }
    // Six builds with the same three angles would take a broken draw.
    int differing = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) differing += seen[i] != seen[0];
    EXPECT_GE(differing, 4);
    // Within one build the three bodies draw their own angles, not one shared one.
    int sharedAngle = 0;
    for (const auto& angles : seen) sharedAngle += angles[0] == angles[1] && angles[1] == angles[2];
    EXPECT_LE(sharedAngle, 1);
}

}  // namespace

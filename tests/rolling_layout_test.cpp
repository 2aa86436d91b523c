// Every rolling screen builds the world its table describes: each body's kind,
// centre, size, angle, material and picture in creation order, and each joint.
// The tables below are written out here on their own, not taken from the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FormId.h"
#include "app/ScreenRow.h"
#include "tests/support/RollingFixture.h"
#include "tests/support/ScreenLayout.h"

namespace {

// One expected screen, as plain data: the test opens formId, reads the world back and compares it
// with the two tables. The name only labels failures, so it can be reworded freely.
struct Screen {
    const char* name;
    int formId;
    // Order matters as much as the numbers. Swapping two rows, or inserting one in the middle,
    // shifts the ids of the rows after it, and the joints below refer to bodies by those ids. In
    // level 3 the pivot is the seventh row and the plank the eighth, hence ids 6 and 7 in the
    // hinge.
    std::vector<TableBody> bodies;  // in creation order: a body's place is its id
    // Empty for a screen without joints. Each row starts with the joint's kind and the ids of its
    // two bodies. Level 2's rod ties ids 15 and 16 at their starting centres, (100, 100) and (600,
    // 100), so its length is 600 - 100 = 500; moving either ball in the table means changing the
    // rod's row too.
    std::vector<TableJoint> joints;
};

// The tutorial, the three levels and versus share these two ball pictures, while the other
// pictures are written out in their rows.
constexpr const char* kRival = "picture\\game2\\赤丸.bmp";
constexpr const char* kPlayer = "picture\\game2\\プレイヤ.bmp";

// Returns a newly built list by value on each call, so nothing a caller does to it reaches another
// caller.
std::vector<Screen> Screens() {
    using K = Made;
    // A body row gives the centre in pixels, then width and height for a box, or the radius and a
    // 0 for a ball. The angle is in degrees: level 2's 140 by 30 ledge at (60, 160), turned by 90,
    // stands 30 wide and 140 high, from y = 90 to y = 230. The number after the angle is 0 for
    // static bodies. Only the title ball gives the three values after its picture; other rows
    // leave them at their defaults.
    return {
        {"level-select", FORM_ROLLING_MENU,
         {
             {"left wall", K::StaticBox, 0, 300, 50, 600, 0, 0, 0.7f, 0.3f, ""},
             {"right wall", K::StaticBox, 900, 300, 50, 600, 0, 0, 0.7f, 0.3f, ""},
             {"floor", K::StaticBox, 450, 550, 900, 50, 0, 0, 0.7f, 0.3f, ""},
             {"title ball", K::DynamicBall, 450, -30, 225, 0, 270, 2.0f, 0.8f, 0.3f,
              "picture\\game2\\Title.bmp", 450.0f, 200.0f, 5.0f},
         },
         {}},
        {"tutorial", FORM_ROLLING_TUTORIAL,
         {
             {"floor", K::StaticBox, 450, 540, 800, 60, 0, 0, 0.5f, 0.5f, "picture\\game2\\T\\台.bmp"},
             {"ceiling", K::StaticBox, 450, 0, 800, 60, 0, 0, 0.5f, 0.5f, "picture\\game2\\T\\台.bmp"},
             {"left wall", K::StaticBox, 30, 270, 60, 400, 0, 0, 0.5f, 0.5f, "picture\\game2\\T\\壁.bmp"},
             {"right wall", K::StaticBox, 870, 270, 60, 400, 0, 0, 0.5f, 0.5f, "picture\\game2\\T\\壁.bmp"},
             {"ledge", K::StaticBox, 120, 300, 100, 40, 0, 0, 0.5f, 0.5f, "picture\\game2\\T\\小台.bmp"},
             {"rival ball", K::DynamicBall, 120, 200, 30, 0, 0, 5.0f, 0.3f, 0.8f, kRival},
             {"player ball", K::DynamicBall, 450, 400, 30, 0, 0, 8.0f, 0.3f, 0.8f, kPlayer},
         },
         {}},
        {"level 1", ScreenNamed("rolling-1"),
         {
             {"platform", K::StaticBox, 450, 500, 500, 60, 0, 0, 0.5f, 0.3f, "picture\\game2\\1\\台.bmp"},
             {"left ledge", K::StaticBox, 120, 474, 160, 40, 10, 0, 0.5f, 0.3f, "picture\\game2\\1\\小台.bmp"},
             {"right ledge", K::StaticBox, 780, 474, 160, 40, -10, 0, 0.5f, 0.3f, "picture\\game2\\1\\小台.bmp"},
             {"upper ledge", K::StaticBox, 200, 200, 200, 40, 20, 0, 0.5f, 0.5f, "picture\\game2\\1\\小台.bmp"},
             {"rival ball", K::DynamicBall, 200, 100, 30, 0, 0, 3.0f, 0.3f, 0.8f, kRival},
             {"player ball", K::DynamicBall, 450, 400, 30, 0, 0, 8.0f, 0.3f, 0.8f, kPlayer},
         },
         {}},
        {"level 2", ScreenNamed("rolling-2"),
         {
             {"right floor", K::StaticBox, 680, 540, 400, 40, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\台.bmp"},
             {"left floor", K::StaticBox, 260, 540, 400, 40, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\台.bmp"},
             {"short ledge", K::StaticBox, 150, 140, 140, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"short ledge", K::StaticBox, 280, 160, 140, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"long ledge", K::StaticBox, 320, 270, 200, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\中台.bmp"},
             {"long ledge", K::StaticBox, 160, 360, 200, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\中台.bmp"},
             {"long ledge", K::StaticBox, 450, 400, 200, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\中台.bmp"},
             {"upright short ledge", K::StaticBox, 60, 160, 140, 30, 90, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"upright short ledge", K::StaticBox, 60, 380, 140, 30, 90, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"ceiling", K::StaticBox, 450, 30, 800, 40, 0, 0, 0.5f, 0.0f, "picture\\game2\\2\\天井.bmp"},
             {"middle wall", K::StaticBox, 450, 300, 40, 500, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\壁.bmp"},
             {"upright short ledge", K::StaticBox, 850, 500, 140, 30, 90, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"short ledge", K::StaticBox, 550, 160, 140, 30, 0, 0, 0.5f, 0.3f, "picture\\game2\\2\\小台.bmp"},
             {"block", K::DynamicBox, 140, 500, 250, 50, 0, 3.0f, 0.5f, 0.2f, "picture\\game2\\2\\ブロック1.bmp"},
             {"player ball", K::DynamicBall, 540, 100, 30, 0, 0, 8.0f, 0.3f, 0.8f, kPlayer},
             {"rival ball", K::DynamicBall, 100, 100, 30, 0, 0, 5.0f, 0.3f, 0.8f, kRival},
             {"dummy ball", K::DynamicBall, 600, 100, 30, 0, 0, 4.0f, 0.3f, 1.0f, "picture\\game2\\ダミー丸.bmp"},
         },
         {{"rod between the rival and the dummy", JointLayoutReadout::Kind::Distance, 15, 16, 100, 100, 500, 600, 100}}},
        {"level 3", ScreenNamed("rolling-3"),
         {
             {"left leaning wall", K::StaticBox, 60, 400, 40, 250, -30, 0, 0.2f, 0.8f, "picture\\game2\\3\\壁.bmp"},
             {"right leaning wall", K::StaticBox, 840, 400, 40, 250, 30, 0, 0.2f, 0.8f, "picture\\game2\\3\\壁.bmp"},
             {"left stopper", K::StaticBox, 300, 450, 60, 60, 0, 0, 1.0f, 0.5f, "picture\\game2\\3\\ストッパー.bmp"},
             {"right stopper", K::StaticBox, 600, 450, 60, 60, 0, 0, 1.0f, 0.5f, "picture\\game2\\3\\ストッパー.bmp"},
             {"rival ball", K::DynamicBall, 330, 100, 30, 0, 0, 2.0f, 0.3f, 0.8f, kRival},
             {"player ball", K::DynamicBall, 570, 100, 30, 0, 0, 8.0f, 0.3f, 0.8f, kPlayer},
             {"pivot", K::StaticBall, 450, 300, 40, 0, 0, 0, 0.6f, 0.3f, "picture\\game2\\3\\軸.bmp"},
             {"see-saw plank", K::DynamicBox, 450, 300, 700, 40, 0, 2.0f, 0.3f, 0.5f, "picture\\game2\\3\\シーソー.bmp"},
         },
         {{"see-saw hinge", JointLayoutReadout::Kind::Revolute, 7, 6, 450, 300}}},
        {"versus", ScreenNamed("rolling-versus"),
         {
             {"floor", K::StaticBox, 450, 500, 700, 60, 0, 0, 0.2f, 0.3f, "picture\\game2\\VS\\台.bmp"},
             {"ceiling", K::StaticBox, 450, 50, 700, 60, 0, 0, 0.0f, 0.0f, "picture\\game2\\VS\\台.bmp"},
             {"left bumper", K::StaticBox, 80, 380, 160, 40, 90, 0, 0.5f, 0.0f, "picture\\game2\\VS\\小台.bmp"},
             {"right bumper", K::StaticBox, 820, 380, 160, 40, 90, 0, 0.5f, 0.0f, "picture\\game2\\VS\\小台.bmp"},
             {"rival ball", K::DynamicBall, 400, 200, 30, 0, 0, 25.0f, 0.3f, 0.9f, kRival},
             {"player ball", K::DynamicBall, 500, 200, 30, 0, 0, 8.0f, 0.1f, 0.8f, kPlayer},
         },
         {}},
    };
}

// Each screen as it is built in its first update, and drawn untouched in that same
// frame; after one step (gravity 9.8 in a fresh world) the starting pushes show.
TEST(RollingLayout, EveryScreenBuildsItsTable) {
    // The temporary list lives until the loop ends, so the reference stays valid throughout.
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        // A new harness per screen keeps bodies and gravity left by one screen out of the next.
        // The ids counted from 0 and the 9.8 below both depend on that.
        GameHarness h;
        h.GoTo(screen.formId);
        // This frame has to run before the layout is read, because the screen's bodies are created
        // in its first update.
        const DrawnFrame frame = DrawFrames(h);
        // Copied out before the next step. One step of 1/60 second under gravity already moves a
        // free body 9.8 / 3600 x 300, about 0.8 pixels, so a later reading would no longer match
        // the starting centres.
        const std::vector<BodyLayoutReadout> bodies = h.World().ReadBodyLayout();
        // These checks are EXPECTs, so a mismatch is reported and the remaining checks and screens
        // still run.
        EXPECT_TRUE(BodiesMatchTable(screen.name, bodies, screen.bodies));
        EXPECT_TRUE(JointsMatchTable(screen.name, h.World(), screen.joints));
        // Newest first means descending ids: level 3's plank, id 7, is drawn before its pivot, id
        // 6, which therefore shows on top of it.
        EXPECT_TRUE(BodiesDrawnNewestFirst(screen.name, frame, bodies, screen.bodies)) << frame.Dump();
        h.Frames(1);
        // Takes the world itself, not the copy in bodies, which predates the step. The last two
        // arguments are gravity across and down, whose effect is part of the motion after one
        // step.
        EXPECT_TRUE(StartingPushesMatchTable(screen.name, h.World(), screen.bodies, 0, 9.8f));
    }
}

}  // namespace

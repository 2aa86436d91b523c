// What the sandbox builds: its floor, and each placing action's bodies and joints at
// the cursor, against a table; the pictures drawn on them; the push and spin they start with.
#include <gtest/gtest.h>

#include "tests/support/SandboxFixture.h"
#include "tests/support/ScreenLayout.h"

namespace {

constexpr Made DB = Made::DynamicBox;
constexpr Made DC = Made::DynamicBall;

const TableBody kFloor = {"floor", Made::StaticBox, 450, 580, 1000, 40, 0, 0, 0.5f, 0.5f, "picture\\game4\\台.jpg"};

struct PlacingTable {
    const char* name;
    int action;
    std::vector<TableBody> bodies;  // after the floor; with Right and Space held at (450, 300)
    std::vector<TableJoint> joints;
    bool joined;  // held by a joint: the first step is not the pushes' alone
};

// Right held: a base launch force of (3, 0) N, times each object's multiple; Space: 3 N m.
const std::vector<PlacingTable>& Placings() {
    static const std::vector<PlacingTable> placings = {
        {"small box", 0, {{"small box", DB, 450, 300, 40, 40, 0, 0.8f, 0.3f, 0.6f, "picture\\game4\\ブロック小.bmp", 3, 3, 0}}, {}, false},
        {"medium box", 1, {{"medium box", DB, 450, 300, 70, 70, 0, 1.0f, 0.3f, 0.6f, "picture\\game4\\ブロック中.bmp", 3, 12, 0}}, {}, false},
        {"large box", 2, {{"large box", DB, 450, 300, 100, 100, 0, 1.2f, 0.3f, 0.6f, "picture\\game4\\ブロック大.bmp", 3, 27, 0}}, {}, false},
        {"small ball", 3, {{"small ball", DC, 450, 300, 20, 0, 0, 0.8f, 0.3f, 0.6f, "picture\\game4\\玉小.bmp", 3, 3, 0}}, {}, false},
        {"medium ball", 4, {{"medium ball", DC, 450, 300, 35, 0, 0, 1.0f, 0.3f, 0.6f, "picture\\game4\\玉中.bmp", 3, 12, 0}}, {}, false},
        {"large ball", 5, {{"large ball", DC, 450, 300, 50, 0, 0, 1.2f, 0.3f, 0.6f, "picture\\game4\\玉大.bmp", 3, 27, 0}}, {}, false},
        {"car", 6,
         {{"left wheel", DC, 380, 300, 30, 0, 0, 1.0f, 0.3f, 0.8f, "picture\\game4\\車輪.bmp", 0, 9, 0},
          {"right wheel", DC, 520, 300, 30, 0, 0, 1.0f, 0.3f, 0.8f, "picture\\game4\\車輪.bmp", 0, 9, 0},
          {"car body", DB, 450, 300, 200, 40, 0, 1.0f, 0.3f, 0.6f, "picture\\game4\\車体.bmp", 3, 9, 0}},
         {{"body and right wheel", JointLayoutReadout::Kind::Revolute, 3, 2, 520, 300},
          {"body and left wheel", JointLayoutReadout::Kind::Revolute, 3, 1, 380, 300}},
         true},
        // Caught on the string at once, so no launch push; the string holds it at its centre.
        {"yo-yo", 9, {{"yo-yo", DC, 450, 300, 40, 0, 0, 2.0f, 0.4f, 0.5f, "picture\\game4\\ヨーヨー.bmp", 3, 0, 0}},
         {{"string", JointLayoutReadout::Kind::Mouse, kGroundBodyId, 1, 450, 300}},
         true},
    };
    return placings;
}

// The scene the sandbox builds on entry, behind its panel.
TEST(FreespaceLayout, TheFloorIsBuiltOnEntry) {
    SandboxFixture f(/*closePanel=*/false);
    const DrawnFrame frame = DrawFrames(f.h);
    const std::vector<BodyLayoutReadout> bodies = f.h.World().ReadBodyLayout();
    EXPECT_TRUE(BodiesMatchTable("sandbox", bodies, {kFloor}));
    EXPECT_TRUE(JointsMatchTable("sandbox", f.h.World().ReadJointLayout(), {}));
    EXPECT_TRUE(BodiesDrawnNewestFirst("sandbox", frame, bodies, {kFloor})) << frame.Dump();
}

// Each placing action at (450, 300), on a cleared scene with gravity off, Right and Space
// held: in the frame of the click the bodies and joints are as the table says and drawn
// on their bodies; after one step the spin and launch show.
TEST(FreespaceLayout, EachPlacingActionBuildsItsTable) {
    SandboxFixture f;
    for (const PlacingTable& p : Placings()) {
        SCOPED_TRACE(p.name);
        f.h.Tap(KEY_RETURN);
        f.h.World().ChangeGravity(0, 0);
        f.Select(p.action);
        f.MoveTo(450, 300);
        f.h.Press(KEY_RIGHT);
        f.h.Press(KEY_SPACE);
        f.h.PressMouse(MOUSE_LEFT);
        const DrawnFrame frame = DrawFrames(f.h);  // the click's own frame
        std::vector<TableBody> table = {kFloor};
        table.insert(table.end(), p.bodies.begin(), p.bodies.end());
        const std::string screen = std::string("sandbox, ") + p.name;
        const std::vector<BodyLayoutReadout> bodies = f.h.World().ReadBodyLayout();
        EXPECT_TRUE(BodiesMatchTable(screen, bodies, table));
        EXPECT_TRUE(JointsMatchTable(screen, f.h.World().ReadJointLayout(), p.joints));
        EXPECT_TRUE(BodiesDrawnNewestFirst(screen, frame, bodies, table)) << frame.Dump();
        f.h.Frames(1);
        if (!p.joined) EXPECT_TRUE(StartingPushesMatchTable(screen, f.h.World(), table));
        if (p.action == Sandbox::YOYO) {
            // 3 N m on the 0.056 kg ball of 40 px, less its damping and the string's 2 % a step.
            const float mass = 2.0f * 3.14159265f * (40 / 300.0f) * (40 / 300.0f);
            const float spin = 3.0f / (mass * (40 / 300.0f) * (40 / 300.0f) / 2) / 60 / (1 + 3.0f / 57) * 0.98f;
            EXPECT_NEAR(f.Body(1).angularVelocity, spin, spin * 0.01f);
        }
        f.h.ReleaseMouse(MOUSE_LEFT);
        f.h.Release(KEY_RIGHT);
        f.h.Release(KEY_SPACE);
        f.h.Frames(1);
    }
}

// The string is a spring of at most 5 N that follows the cursor: after the cursor jumps,
// its far end is there at once.
TEST(FreespaceLayout, TheYoyoStringPullsWithAtMostFiveNewtons) {
    SandboxFixture f;
    f.GrabYoyoAt(450, 300, 2);
    f.h.MoveMouse(600, 200);
    f.h.Frames(2);
    const std::vector<JointLayoutReadout> joints = f.h.World().ReadJointLayout();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].kind, JointLayoutReadout::Kind::Mouse);
    EXPECT_FLOAT_EQ(joints[0].maxForce, 5.0f);
    EXPECT_NEAR(joints[0].targetXPx, 600, 0.01f);
    EXPECT_NEAR(joints[0].targetYPx, 200, 0.01f);
    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(2);
}

}  // namespace

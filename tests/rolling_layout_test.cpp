// Every rolling screen builds the world its table describes: each body's kind,
// centre, size, angle, material and picture in creation order, and each joint.
// The tables below are written out here on their own, not taken from the game's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/FormId.h"
#include "physics/PhysicsWorld.h"
#include "tests/rolling_fixture.h"
#include "tests/support/DrawnFrame.h"

using namespace rolling_test;

namespace {

enum class Kind { StaticBox, StaticBall, DynamicBox, DynamicBall };

struct BodyRow {
    const char* name;
    Kind kind;
    int x, y;
    int width, height;  // a ball's radius in width, height 0
    float angleDeg;
    float density;      // 0 for static bodies
    float restitution;
    float friction;
    const char* picture;  // "" for an invisible body
};

enum class JointKind { Rod, Hinge };

struct Joint {
    JointKind kind;
    int idA, idB;
    int length;              // rod
    int anchorX, anchorY;    // hinge
};

// A push the body is given when it is made, seen in its first step.
struct StartingPush {
    int id;
    float forceX, forceY, torque;
};

struct Screen {
    const char* name;
    int formId;
    std::vector<BodyRow> bodies;  // in creation order: a body's place is its id
    std::vector<Joint> joints;
    std::vector<StartingPush> pushes;
};

constexpr const char* kRival = "picture\\game2\\赤丸.bmp";
constexpr const char* kPlayer = "picture\\game2\\プレイヤ.bmp";

std::vector<Screen> Screens() {
    using K = Kind;
    return {
        {"level-select", FORM_ROLLING_MENU,
         {
             {"left wall", K::StaticBox, 0, 300, 50, 600, 0, 0, 0.7f, 0.3f, ""},
             {"right wall", K::StaticBox, 900, 300, 50, 600, 0, 0, 0.7f, 0.3f, ""},
             {"floor", K::StaticBox, 450, 550, 900, 50, 0, 0, 0.7f, 0.3f, ""},
             {"title ball", K::DynamicBall, 450, -30, 225, 0, 270, 2.0f, 0.8f, 0.3f,
              "picture\\game2\\Title.bmp"},
         },
         {},
         {{3, 200.0f, 5.0f, 450.0f}}},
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
         {},
         {}},
        {"level 1", FORM_ROLLING_LEVEL1,
         {
             {"platform", K::StaticBox, 450, 500, 500, 60, 0, 0, 0.5f, 0.3f, "picture\\game2\\1\\台.bmp"},
             {"left ledge", K::StaticBox, 120, 474, 160, 40, 10, 0, 0.5f, 0.3f, "picture\\game2\\1\\小台.bmp"},
             {"right ledge", K::StaticBox, 780, 474, 160, 40, -10, 0, 0.5f, 0.3f, "picture\\game2\\1\\小台.bmp"},
             {"upper ledge", K::StaticBox, 200, 200, 200, 40, 20, 0, 0.5f, 0.5f, "picture\\game2\\1\\小台.bmp"},
             {"rival ball", K::DynamicBall, 200, 100, 30, 0, 0, 5.0f, 0.3f, 0.8f, kRival},
             {"player ball", K::DynamicBall, 450, 400, 30, 0, 0, 8.0f, 0.3f, 0.8f, kPlayer},
         },
         {},
         {}},
        {"level 2", FORM_ROLLING_LEVEL2,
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
         {{JointKind::Rod, 15, 16, 500, 0, 0}},
         {}},
        {"level 3", FORM_ROLLING_LEVEL3,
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
         {{JointKind::Hinge, 7, 6, 0, 450, 300}},
         {}},
        {"versus", FORM_ROLLING_VS,
         {
             {"floor", K::StaticBox, 450, 500, 700, 60, 0, 0, 0.2f, 0.3f, "picture\\game2\\VS\\台.bmp"},
             {"ceiling", K::StaticBox, 450, 50, 700, 60, 0, 0, 0.0f, 0.0f, "picture\\game2\\VS\\台.bmp"},
             {"left bumper", K::StaticBox, 80, 380, 160, 40, 90, 0, 1.0f, 0.0f, "picture\\game2\\VS\\小台.bmp"},
             {"right bumper", K::StaticBox, 820, 380, 160, 40, 90, 0, 1.0f, 0.0f, "picture\\game2\\VS\\小台.bmp"},
             {"rival ball", K::DynamicBall, 400, 200, 30, 0, 0, 25.0f, 0.3f, 0.9f, kRival},
             {"player ball", K::DynamicBall, 500, 200, 30, 0, 0, 8.0f, 0.1f, 0.8f, kPlayer},
         },
         {},
         {}},
    };
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::StaticBox: return "static box";
        case Kind::StaticBall: return "static ball";
        case Kind::DynamicBox: return "dynamic box";
        case Kind::DynamicBall: return "dynamic ball";
    }
    return "?";
}

Kind KindOf(const BodyLayoutReadout& got) {
    const bool ball = got.shape == BodyLayoutReadout::Shape::Ball;
    if (got.isStatic) return ball ? Kind::StaticBall : Kind::StaticBox;
    return ball ? Kind::DynamicBall : Kind::DynamicBox;
}

TEST(RollingLayout, EveryScreenBuildsItsTable) {
    for (const Screen& screen : Screens()) {
        GameHarness h;
        h.GoTo(screen.formId);
        // The screen builds in its first update and draws the untouched layout in the
        // same frame, newest body first.
        const DrawnFrame frame = DrawFrames(h);
        const std::vector<BodyLayoutReadout> bodies = h.World().ReadBodyLayout();
        ASSERT_EQ(bodies.size(), screen.bodies.size()) << screen.name << ": number of bodies";
        std::vector<kit_test::DrawCall> drawn;
        for (const auto& call : frame.Calls())
            if (call.kind == kit_test::DrawKind::Picture && call.mode == kit_test::PictureMode::Rotated)
                drawn.insert(drawn.begin(), call);
        // Every body is drawn once, and the ground body (no picture) last of all.
        ASSERT_EQ(drawn.size(), bodies.size() + 1) << screen.name << ": bodies drawn\n" << frame.Dump();
        drawn.erase(drawn.begin());

        for (std::size_t i = 0; i < screen.bodies.size(); ++i) {
            const BodyRow& want = screen.bodies[i];
            const BodyLayoutReadout& got = bodies[i];
            const std::string at = std::string(screen.name) + ", body " + std::to_string(i) + " (" +
                                   want.name + "): ";
            EXPECT_EQ(got.id, static_cast<int>(i)) << at << "id in creation order";
            EXPECT_STREQ(KindName(KindOf(got)), KindName(want.kind)) << at << "kind";
            EXPECT_FALSE(got.isSensor) << at << "sensor";
            EXPECT_EQ(got.fixtureCount, 1) << at << "shapes";
            EXPECT_NEAR(got.xPx, want.x, 0.5f) << at << "centre x";
            EXPECT_NEAR(got.yPx, want.y, 0.5f) << at << "centre y";
            EXPECT_NEAR(got.angleDeg, want.angleDeg, 0.01f) << at << "angle";
            if (want.kind == Kind::StaticBall || want.kind == Kind::DynamicBall) {
                EXPECT_NEAR(got.radiusPx, want.width, 0.01f) << at << "radius";
            } else {
                EXPECT_NEAR(got.widthPx, want.width, 0.5f) << at << "width";
                EXPECT_NEAR(got.heightPx, want.height, 0.5f) << at << "height";
            }
            EXPECT_NEAR(got.density, want.density, want.density * 1e-3f) << at << "density";
            EXPECT_FLOAT_EQ(got.restitution, want.restitution) << at << "restitution";
            EXPECT_FLOAT_EQ(got.friction, want.friction) << at << "friction";
            EXPECT_EQ(drawn[i].what, want.picture) << at << "picture";
            EXPECT_EQ(drawn[i].x1, want.x) << at << "picture centre x";
            EXPECT_EQ(drawn[i].y1, want.y) << at << "picture centre y";
            EXPECT_TRUE(drawn[i].transparent) << at << "picture drawn with its see-through parts";
        }

        const std::vector<JointLayoutReadout> joints = h.World().ReadJointLayout();
        ASSERT_EQ(joints.size(), screen.joints.size()) << screen.name << ": number of joints";
        for (std::size_t i = 0; i < screen.joints.size(); ++i) {
            const Joint& want = screen.joints[i];
            const JointLayoutReadout& got = joints[i];
            const std::string at = std::string(screen.name) + ", joint " + std::to_string(i) + ": ";
            EXPECT_EQ(got.idA, want.idA) << at << "first body";
            EXPECT_EQ(got.idB, want.idB) << at << "second body";
            EXPECT_FALSE(got.collideConnected) << at << "joined bodies collide";
            if (want.kind == JointKind::Rod) {
                ASSERT_EQ(got.kind, JointLayoutReadout::Kind::Distance) << at << "kind";
                EXPECT_NEAR(got.lengthPx, want.length, 0.5f) << at << "rod length";
                EXPECT_NEAR(got.minLengthPx, want.length, 0.5f) << at << "rod gives way when pushed";
                EXPECT_NEAR(got.maxLengthPx, want.length, 0.5f) << at << "rod gives way when pulled";
                EXPECT_EQ(got.stiffness, 0.0f) << at << "rod is a spring";
                // Tied at the two balls' centres.
                const BodyRow& a = screen.bodies[want.idA];
                const BodyRow& b = screen.bodies[want.idB];
                EXPECT_NEAR(got.anchorXPx, a.x, 0.5f) << at << "anchor on the first body";
                EXPECT_NEAR(got.anchorYPx, a.y, 0.5f) << at << "anchor on the first body";
                EXPECT_NEAR(got.anchorBXPx, b.x, 0.5f) << at << "anchor on the second body";
                EXPECT_NEAR(got.anchorBYPx, b.y, 0.5f) << at << "anchor on the second body";
            } else {
                ASSERT_EQ(got.kind, JointLayoutReadout::Kind::Revolute) << at << "kind";
                EXPECT_NEAR(got.anchorXPx, want.anchorX, 0.5f) << at << "hinge x";
                EXPECT_NEAR(got.anchorYPx, want.anchorY, 0.5f) << at << "hinge y";
                EXPECT_FALSE(got.limitEnabled) << at << "hinge limited";
                EXPECT_FALSE(got.motorEnabled) << at << "hinge driven";
            }
        }

        // A starting push acts in the first step: the force changes the speed by F / m / 60
        // (gravity, 9.8 in a fresh world, adds its share downward), the torque the spin by
        // T / I / 60, less the ball's damping.
        h.Frames(1);
        for (const StartingPush& push : screen.pushes) {
            const BodyRow& body = screen.bodies[push.id];
            const std::string at = std::string(screen.name) + ", body " + std::to_string(push.id) +
                                   " (" + body.name + "): ";
            const BodySnapshot s = Body(h, push.id);
            const float r = body.width / 300.0f;
            const float spin = push.torque / (0.5f * s.mass * r * r) / 60.0f;
            EXPECT_NEAR(s.vxPx, push.forceX / s.mass / 60.0f * 300.0f, 0.5f) << at << "starting push x";
            EXPECT_NEAR(s.vyPx, (push.forceY / s.mass + 9.8f) / 60.0f * 300.0f, 0.5f)
                << at << "starting push y";
            EXPECT_NEAR(s.angularVelocity, spin / (1.0f + 3.0f / 57.0f), 0.01f * std::abs(spin))
                << at << "starting spin";
        }
    }
}

}  // namespace

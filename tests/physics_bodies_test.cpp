// Creating, finding and removing bodies: sizes in pixels, masses, static bodies,
// the newest-first lookup and the world's bounds.
#include <cstdint>
#include <vector>

#include "tests/support/PhysicsScene.h"

namespace {

class PhysicsBodies : public PhysicsScene {};

TEST_F(PhysicsBodies, ScaleOfZeroMetresCountsAsOne) {
    world.SetScale(0.0f, 30);
    EXPECT_FLOAT_EQ(world.Scale(), 30.0f);
    world.SetScale(0.1f, 30);
    EXPECT_FLOAT_EQ(world.Scale(), 300.0f);
}

TEST_F(PhysicsBodies, GravityChangesToWholeNumbers) {
    float gx = -1, gy = -1;
    world.GetGravity(&gx, &gy);
    EXPECT_FLOAT_EQ(gy, 9.8f);
    world.ChangeGravity(0, 9);
    world.GetGravity(&gx, &gy);
    EXPECT_EQ(gx, 0.0f);
    EXPECT_EQ(gy, 9.0f);
}

// Mass is density x width x height with each size halved by integer division,
// whatever the engine does to the polygon.
TEST_F(PhysicsBodies, BoxMassComesFromHalvedPixelSizes) {
    struct Case {
        int w, h;
        float density;
        int massW, massH;  // the sizes the mass must come from
    } cases[] = {
        {40, 40, 0.5f, 40, 40},  {25, 40, 1.0f, 24, 40}, {25, 25, 2.0f, 24, 24},
        {30, 160, 0.5f, 30, 160}, {400, 100, 10.0f, 400, 100}, {9, 9, 1.0f, 8, 8},
    };
    int id = 0;
    for (const Case& c : cases) {
        world.AddDynamicBox(450, 300, c.w, c.h, 0, c.density, 0, 0.5f, 0, id, 0, 0, 0);
        EXPECT_NEAR(Body(id).mass, BoxMass(c.massW, c.massH, c.density),
                    1e-4f * BoxMass(c.massW, c.massH, c.density))
            << c.w << " x " << c.h << " density " << c.density;
        ++id;
    }
    world.AddDynamicCircle(450, 300, 35, 0, 5.0f, 0.3f, 1.0f, 0, id, 0, 0, 0);
    EXPECT_NEAR(Body(id).mass, BallMass(35, 5.0f), 1e-5f);
}

// A box rests with its bottom on the floor's top edge (485), not on a skin
// a few pixels above it; ten of them stack to their pictures' height.
TEST_F(PhysicsBodies, BoxesRestAtTheirPixelSize) {
    world.AddStaticBox(450, 500, 900, 30, 0, 0, 1, 0, 0);
    for (int row = 0; row < 10; ++row)
        world.AddDynamicBox(450, 465 - 40 * row, 40, 40, 0, 1.0f, 0, 0.6f, 0, 1 + row, 0, 0, 0);
    Frames(240);
    const float bottom = Body(1).yPx + 20;
    EXPECT_NEAR(bottom, 485.0f, 2.0f) << "bottom of the lowest box";
    const float top = Body(10).yPx - 20;
    EXPECT_NEAR(top, 85.0f, 8.0f) << "top of a ten-box stack";
    EXPECT_NEAR(Body(10).xPx, 450.0f, 2.0f) << "the stack should stand upright";
    EXPECT_FALSE(Body(10).isAwake) << "the stack should have come to rest";
}

TEST_F(PhysicsBodies, BoxAtWidth25IsTwentyFourPixelsWide) {
    // Between two walls 24 pixels apart, a box of width 25 drops through freely.
    world.ChangeGravity(0, 9);
    world.AddStaticBox(438 - 50, 300, 100, 100, 0, 0, 0, 0, 0);  // right edge at 438
    world.AddStaticBox(462 + 50, 300, 100, 100, 0, 0, 0, 0, 1);  // left edge at 462
    world.AddDynamicBox(450, 200, 25, 20, 0, 1.0f, 0, 0, 0, 2, 0, 0, 0);
    Frames(30);
    EXPECT_GT(Body(2).yPx, 300.0f) << "the box got stuck between the walls";
    EXPECT_NEAR(Body(2).xPx, 450.0f, 0.5f);
}

TEST_F(PhysicsBodies, ZeroDensityMakesAStaticBodyThatIgnoresForces) {
    world.AddDynamicBox(300, 200, 40, 40, 0, 0.0f, 0, 0.5f, 0, 0, 80, 0, 5);
    world.AddDynamicCircle(600, 200, 20, 0, 0.0f, 0, 0.5f, 0, 1, 0, -80, 5);
    world.PushBody(0, 100, 0, 10);
    Frames(60);
    for (int id : {0, 1}) {
        const BodySnapshot s = Body(id);
        EXPECT_TRUE(s.isStatic) << "id " << id;
        EXPECT_EQ(s.mass, 0.0f) << "id " << id;
        EXPECT_EQ(world.GetBodyPosition(id), (PixelPoint{id == 0 ? 300 : 600, 200}));
        EXPECT_EQ(s.angleRad, 0.0f);
    }
}

TEST_F(PhysicsBodies, AngleInDegreesTurnsClockwise) {
    world.AddDynamicBox(450, 300, 100, 20, 90, 1.0f, 0, 0, 0, 0, 0, 0, 0);
    world.AddStaticBox(450, 300, 100, 20, -45, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(Body(0).angleRad, static_cast<float>(90 * 3.14159263 / 180));
    EXPECT_FLOAT_EQ(Body(1).angleRad, static_cast<float>(-45 * 3.14159263 / 180));
}

TEST_F(PhysicsBodies, SharedIdsAreFoundNewestFirstAndRemovedOneAtATime) {
    world.AddStaticBox(100, 100, 40, 40, 0, 0, 0, 0, 7);
    world.AddStaticBox(200, 100, 40, 40, 0, 0, 0, 0, 3);
    world.AddStaticBox(300, 100, 40, 40, 0, 0, 0, 0, 7);
    EXPECT_EQ(world.BodyCount(), 4);
    EXPECT_EQ(world.GetBodyPosition(7), (PixelPoint{300, 100}));
    world.RemoveBody(7);
    EXPECT_EQ(world.GetBodyPosition(7), (PixelPoint{100, 100}));
    EXPECT_EQ(world.GetBodyPosition(3), (PixelPoint{200, 100}));
    world.RemoveBody(7);
    EXPECT_FALSE(world.HasBody(7));
    EXPECT_EQ(world.GetBodyPosition(7), (PixelPoint{kNotFound, kNotFound}));
    world.RemoveBody(7);  // nothing left with that id: nothing happens
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_TRUE(world.HasBody(3));
}

TEST_F(PhysicsBodies, GroundBodyStaysLastAndCannotBeRemoved) {
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(world.GetBodyPosition(kGroundBodyId), (PixelPoint{0, 0}));
    for (int id = 0; id < 3; ++id) world.AddStaticBox(100 + 100 * id, 100, 40, 40, 0, 0, 0, 0, id);
    std::vector<BodySnapshot> all = world.Snapshot();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].id, 2);
    EXPECT_EQ(all[1].id, 1);
    EXPECT_EQ(all[2].id, 0);
    EXPECT_EQ(all[3].id, kGroundBodyId);
    EXPECT_EQ(all[3].image, 0);
    world.RemoveBody(kGroundBodyId);
    EXPECT_EQ(world.BodyCount(), 4);
    EXPECT_TRUE(world.HasBody(kGroundBodyId));
}

// A body that leaves the +-6 m bounds (1800 pixels around the screen's corner)
// stops there: still in the list, enabled no more, deaf to pushes.
TEST_F(PhysicsBodies, BodiesLeavingTheWorldStopAndStay) {
    world.ChangeGravity(0, 0);
    struct Case {
        const char* side;
        int x, y;
        float fx, fy;
    } cases[] = {
        {"right", 1700, 300, 1, 0},  // 1 N for one step: about 6 pixels a frame
        {"left", -1700, 300, -1, 0},
        {"below", 450, 1700, 0, 1},
        {"above", 450, -1700, 0, -1},
    };
    int id = 0;
    for (const Case& c : cases) world.AddDynamicCircle(c.x, c.y, 20, 0, 1.0f, 0, 0, 0, id++, c.fx, c.fy, 0);
    Frames(120);
    std::vector<BodySnapshot> stopped;
    for (int i = 0; i < 4; ++i) stopped.push_back(Body(i));
    for (int i = 0; i < 4; ++i) {
        const BodySnapshot s = stopped[i];
        SCOPED_TRACE(cases[i].side);
        EXPECT_FALSE(s.isEnabled);
        EXPECT_TRUE(s.isAwake);
        EXPECT_EQ(s.vxPx, 0.0f);
        EXPECT_EQ(s.vyPx, 0.0f);
        // Its nearest edge is past the bound, by less than two steps' travel.
        const float beyond = std::max(std::max(s.xPx, -s.xPx), std::max(s.yPx, -s.yPx)) - 20 - 1800;
        EXPECT_GE(beyond, 0.0f) << "at " << s.xPx << ", " << s.yPx;
        EXPECT_LT(beyond, 13.0f) << "at " << s.xPx << ", " << s.yPx;
        world.PushBody(i, 500, 500, 50);
    }
    Frames(60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].side);
        EXPECT_EQ(Body(i).xPx, stopped[i].xPx);
        EXPECT_EQ(Body(i).yPx, stopped[i].yPx);
        EXPECT_EQ(Body(i).angleRad, stopped[i].angleRad);
    }
    world.RemoveBody(0);
    EXPECT_EQ(world.BodyCount(), 4);
}

TEST_F(PhysicsBodies, BodyFallingFarBelowStopsPastSixMetres) {
    world.AddDynamicBox(450, 300, 40, 40, 0, 1.0f, 0, 0.5f, 0, 0, 0, 0, 0);
    Frames(60 * 3);
    const BodySnapshot s = Body(0);
    EXPECT_FALSE(s.isEnabled);
    EXPECT_GE(s.yPx - 20, 1800.0f);
    EXPECT_LT(s.yPx - 20, 1800.0f + 300.0f / 60 * 9.8f * 3) << "it went on falling after the bound";
    EXPECT_TRUE(world.IsBodyOffScreen(0));
}

// Recorded games are checked against the world's fingerprint, so it follows the
// simulation alone: the same two boxes with other pictures print the same, while
// a joint between them or a box elsewhere prints differently.
TEST(PhysicsFingerprint, FollowsTheBodiesAndJointsNotTheirPictures) {
    struct Scene {
        int picture;
        bool joined;
        int firstX;
    };
    auto fingerprintOf = [](const Scene& scene) {
        PhysicsWorld world{0.0f, 9.8f, 900, 600};
        world.SetScale(0.1f, 30);
        world.AddDynamicBox(scene.firstX, 100, 40, 40, 0, 1, 0, 0.5f, scene.picture, 1, 0, 0, 0);
        world.AddDynamicBox(500, 100, 40, 40, 0, 1, 0, 0.5f, scene.picture + 1, 2, 0, 0, 0);
        if (scene.joined) world.AddDistanceJoint(1, 2, 200);
        for (int i = 0; i < 10; ++i) world.StepWorld(60);
        return world.Fingerprint();
    };
    const std::uint32_t plain = fingerprintOf({3, false, 300});
    EXPECT_EQ(fingerprintOf({40, false, 300}), plain) << "another picture is no other game";
    EXPECT_NE(fingerprintOf({3, true, 300}), plain) << "a joint is part of the game";
    EXPECT_NE(fingerprintOf({3, false, 301}), plain) << "a body elsewhere is another game";
}

}  // namespace

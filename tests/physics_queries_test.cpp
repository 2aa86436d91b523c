// Reading the world in screen terms: whole-pixel positions, the off-screen and
// outside limits, the settle test and the hit flags.
#include "tests/support/PhysicsScene.h"

namespace {

class PhysicsQueries : public PhysicsScene {};

TEST_F(PhysicsQueries, OffScreenLimitsDifferBySide) {
    struct Case {
        int x, y;
        bool off;
    } cases[] = {
        {-30, 100, false}, {-31, 100, true},  {930, 100, false}, {931, 100, true},
        {450, 600, false}, {450, 601, true},  {450, -600, false}, {450, -601, true},
        {450, 300, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        world.AddStaticBox(c.x, c.y, 10, 10, 0, 0, 0, 0, 1);
        ASSERT_EQ(world.GetBodyPosition(1), (PixelPoint{c.x, c.y}));
        EXPECT_EQ(world.IsBodyOffScreen(1), c.off) << "at (" << c.x << ", " << c.y << ")";
        world.RemoveBody(1);
    }
    EXPECT_FALSE(world.IsBodyOffScreen(12345)) << "an id no body has";
}

TEST_F(PhysicsQueries, CountsBodiesOutsideTheCountingArea) {
    struct Case {
        int x, y;
        bool outside;
    } cases[] = {
        {851, 300, true}, {850, 300, false}, {-50, 300, false}, {-51, 300, true},
        {450, -1, true},  {450, 0, false},   {450, 700, false}, {450, 701, true},
    };
    ASSERT_EQ(world.CountBodiesOutside(), 0) << "the ground body sits at (0, 0), inside";
    for (const Case& c : cases) {
        world.AddStaticBox(c.x, c.y, 10, 10, 0, 0, 0, 0, 1);
        EXPECT_EQ(world.CountBodiesOutside(), c.outside ? 1 : 0) << "at (" << c.x << ", " << c.y << ")";
        world.RemoveBody(1);
    }
    // Static and dynamic bodies count alike.
    world.AddStaticBox(900, 300, 10, 10, 0, 0, 0, 0, 1);
    world.AddDynamicBox(-100, 300, 10, 10, 0, 1.0f, 0, 0, 0, 2, 0, 0, 0);
    world.AddDynamicBox(450, 300, 10, 10, 0, 1.0f, 0, 0, 0, 3, 0, 0, 0);
    EXPECT_EQ(world.CountBodiesOutside(), 2);
}

// Positions truncate toward zero: a body 0.9 pixels left of the screen's edge
// reads x = 0, which is neither visible to the settle test nor outside.
TEST_F(PhysicsQueries, PixelPositionsTruncateTowardZero) {
    world.ChangeGravity(0, 0);
    // One step of force F moves a body F / (m x 60 x 60) metres.
    const float mass = BallMass(10, 1.0f);
    const float force = -0.9f / kPixelsPerMetre * mass * 3600.0f;
    world.AddDynamicCircle(0, 300, 10, 0, 1.0f, 0, 0, 0, 0, force, 0, 0);
    world.StepWorld(60);
    const BodySnapshot s = Body(0);
    ASSERT_LT(s.xPx, -0.5f);
    ASSERT_GT(s.xPx, -1.0f);
    ASSERT_TRUE(s.isAwake);
    EXPECT_EQ(world.GetBodyPosition(0), (PixelPoint{0, 300}));
    EXPECT_EQ(world.CountBodiesOutside(), 0);
    EXPECT_TRUE(world.AreBodiesSettled()) << "a moving body at x = 0 is not on the screen";
}

TEST_F(PhysicsQueries, SettledWhenEveryVisibleDynamicBodySleeps) {
    EXPECT_TRUE(world.AreBodiesSettled()) << "only the ground body";
    world.AddStaticBox(450, 500, 900, 30, 0, 0, 1, 0, 0);
    EXPECT_TRUE(world.AreBodiesSettled()) << "only static bodies";

    world.AddDynamicBox(450, 300, 40, 40, 0, 1.0f, 0, 0.6f, 0, 1, 0, 0, 0);
    world.StepWorld(60);
    EXPECT_FALSE(world.AreBodiesSettled()) << "a box falling on the screen";
    int frames = 0;
    while (!world.AreBodiesSettled() && frames < 600) {
        world.StepWorld(60);
        ++frames;
    }
    EXPECT_FALSE(Body(1).isAwake) << "settled after " << frames << " frames while awake";
    EXPECT_LT(frames, 300);

    // A body falling below the screen never holds it up.
    world.AddDynamicCircle(450, 620, 10, 0, 1.0f, 0, 0, 0, 2, 0, 0, 0);
    world.StepWorld(60);
    ASSERT_TRUE(Body(2).isAwake);
    EXPECT_TRUE(world.AreBodiesSettled());
    // A push wakes the resting box, and the answer is no again.
    world.PushBody(1, 0, -1, 0);
    world.StepWorld(60);
    EXPECT_FALSE(world.AreBodiesSettled());
}

TEST_F(PhysicsQueries, HitFlagsMarkBothBodiesAndStay) {
    world.AddStaticBox(450, 500, 900, 30, 0, 0, 1, 0, 0);
    world.AddDynamicBox(450, 465, 40, 40, 0, 1.0f, 0, 0.5f, 0, 1, 0, 0, 0);  // resting on it
    // Two balls falling side by side, never touching each other or anything.
    world.AddDynamicCircle(100, 100, 20, 0, 1.0f, 0, 0, 0, 2, 0, 0, 0);
    world.AddDynamicCircle(145, 100, 20, 0, 1.0f, 0, 0, 0, 3, 0, 0, 0);
    EXPECT_FALSE(world.WasBodyHit(0));
    EXPECT_FALSE(world.WasBodyHit(1));
    Frames(3);
    EXPECT_TRUE(world.WasBodyHit(0)) << "the floor";
    EXPECT_TRUE(world.WasBodyHit(1)) << "the box on it";
    EXPECT_FALSE(world.WasBodyHit(2));
    EXPECT_FALSE(world.WasBodyHit(3));
    EXPECT_FALSE(world.WasBodyHit(99)) << "an id no body has";

    // Thrown clear of the floor, the box stays marked; so does the floor.
    world.PushBody(1, 0, -200, 0);
    Frames(10);
    ASSERT_LT(Body(1).yPx, 400.0f);
    for (int read = 0; read < 3; ++read) {
        EXPECT_TRUE(world.WasBodyHit(1));
        EXPECT_TRUE(world.WasBodyHit(0));
    }
    EXPECT_FALSE(world.WasBodyHit(2));
    // A new body with the same id starts clear.
    world.RemoveBody(1);
    world.AddDynamicBox(700, 100, 40, 40, 0, 1.0f, 0, 0.5f, 0, 1, 0, 0, 0);
    EXPECT_FALSE(world.WasBodyHit(1));
}

}  // namespace

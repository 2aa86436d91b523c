// Forces, pulls, pushes from a point and joints, checked against what one step
// of 1/60 s must do to a body of known mass.
#include <cmath>

#include "tests/support/PhysicsScene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class PhysicsForces : public PhysicsScene {
protected:
    PhysicsForces() { world.ChangeGravity(0, 0); }
    // Velocity in metres per second.
    float Vx(int id) const { return Body(id).vxPx / kPixelsPerMetre; }
    float Vy(int id) const { return Body(id).vyPx / kPixelsPerMetre; }
};

// A force acts for the next step only: velocity F / m / 60, then no more change.
TEST_F(PhysicsForces, ForcesAndTorquesActForOneStep) {
    const float boxMass = BoxMass(60, 30, 2.0f);
    const float boxInertia = boxMass * ((60 / kPixelsPerMetre) * (60 / kPixelsPerMetre) +
                                        (30 / kPixelsPerMetre) * (30 / kPixelsPerMetre)) / 12.0f;
    const float ballMass = BallMass(20, 1.0f);
    world.AddDynamicBox(200, 300, 60, 30, 0, 2.0f, 0, 0, 0, 0, 3.0f, -1.5f, 0.02f);
    world.AddDynamicCircle(450, 500, 20, 0, 1.0f, 0, 0, 0, 1, 0.5f, 0, 0);
    world.AddDynamicBox(700, 300, 60, 30, 0, 2.0f, 0, 0, 0, 2, 0, 0, 0);
    world.PushBody(2, 0, 0, 0.01f);  // torque only
    world.StepWorld(60);

    EXPECT_NEAR(Vx(0), 3.0f / boxMass * kStep, 1e-4f);
    EXPECT_NEAR(Vy(0), -1.5f / boxMass * kStep, 1e-4f);
    EXPECT_NEAR(Body(0).angularVelocity, 0.02f / boxInertia * kStep, 1e-3f)
        << "the box turns like a full " << 60 << " x " << 30 << " box";
    EXPECT_NEAR(Vx(1), 0.5f / ballMass * kStep, 1e-4f);
    EXPECT_NEAR(Body(2).angularVelocity, 0.01f / boxInertia * kStep, 1e-3f);
    EXPECT_EQ(Body(2).vxPx, 0.0f) << "a torque alone does not move the centre";
    EXPECT_EQ(Body(2).vyPx, 0.0f);

    const BodySnapshot before[] = {Body(0), Body(1), Body(2)};
    Frames(5);
    for (int id = 0; id < 3; ++id) {
        EXPECT_FLOAT_EQ(Body(id).vxPx, before[id].vxPx) << "id " << id;
        EXPECT_FLOAT_EQ(Body(id).vyPx, before[id].vyPx) << "id " << id;
    }
    EXPECT_FLOAT_EQ(Body(0).angularVelocity, before[0].angularVelocity);
}

TEST_F(PhysicsForces, PushWakesASleepingBody) {
    world.ChangeGravity(0, 9);
    world.AddStaticBox(450, 500, 900, 30, 0, 0, 1, 0, 0);
    world.AddDynamicBox(450, 465, 40, 40, 0, 1.0f, 0, 0.5f, 0, 1, 0, 0, 0);
    Frames(120);
    ASSERT_FALSE(Body(1).isAwake);
    world.PushBody(1, 0, -2.0f, 0);
    world.StepWorld(60);
    EXPECT_TRUE(Body(1).isAwake);
    EXPECT_LT(Body(1).vyPx, 0.0f) << "the push was lost on a sleeping body";
}

// Balls lose 5% of their spin per step in free flight; boxes keep theirs.
TEST_F(PhysicsForces, BallSpinDiesAwayWhileABoxKeepsTurning) {
    world.AddDynamicCircle(300, 300, 30, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0.05f);
    world.AddDynamicBox(600, 300, 60, 60, 0, 1.0f, 0, 0, 0, 1, 0, 0, 0.05f);
    world.StepWorld(60);
    const float ballSpin = Body(0).angularVelocity;
    const float boxSpin = Body(1).angularVelocity;
    ASSERT_GT(ballSpin, 0.1f);
    ASSERT_GT(boxSpin, 0.1f);
    Frames(60);
    EXPECT_NEAR(Body(0).angularVelocity / ballSpin, std::pow(0.95f, 60), 1e-4f);
    EXPECT_FLOAT_EQ(Body(1).angularVelocity, boxSpin);
}

// The pull is strength / scale newtons toward the circle's centre at any distance.
TEST_F(PhysicsForces, PullHasTheSameSizeNearAndFar) {
    // A sensor, so that the pulled bodies can sit inside it without a collision.
    const CircleShape sun = world.AddStaticCircle(450, 300, 20, 0, 1, 0, 0, 0, true);
    ASSERT_TRUE(sun.IsValid());
    world.AddDynamicCircle(460, 300, 3, 0, 1.0f, 0, 0, 0, 1, 0, 0, 0);    // 10 px to the right
    world.AddDynamicCircle(150, -100, 3, 0, 1.0f, 0, 0, 0, 2, 0, 0, 0);   // 500 px up-left
    const CircleShape moon = world.AddStaticCircle(200, 500, 20, 0, 1, 0, 0, 9, true);
    world.AddDynamicCircle(200, 500, 3, 0, 1.0f, 0, 0, 0, 3, 0, 0, 0);    // on its centre
    for (int id : {1, 2}) world.PullBodyToward(sun, id, 30.0f);
    world.PullBodyToward(moon, 3, 30.0f);
    world.StepWorld(60);
    const float expected = 30.0f / kPixelsPerMetre / BallMass(3, 1.0f) * kStep;  // 0.1 N
    EXPECT_NEAR(Vx(1), -expected, 1e-5f);
    EXPECT_NEAR(Vy(1), 0.0f, 1e-6f);
    EXPECT_NEAR(Vx(2), expected * 0.6f, 1e-5f);  // direction (300, 400) / 500
    EXPECT_NEAR(Vy(2), expected * 0.8f, 1e-5f);
    EXPECT_EQ(Vx(3), 0.0f) << "no direction on the centre itself";
    EXPECT_EQ(Vy(3), 0.0f);

    // Once the circle is gone, pulls toward it do nothing, even with a new
    // body of the same id in its place.
    world.RemoveBody(0);
    world.AddStaticCircle(100, 300, 20, 0, 1, 0, 0, 0, false);
    const BodySnapshot before = Body(1);
    world.PullBodyToward(sun, 1, 30.0f);
    world.PullBodyToward(CircleShape{}, 1, 30.0f);
    world.StepWorld(60);
    EXPECT_FLOAT_EQ(Body(1).vxPx, before.vxPx);
    world.PullBodyToward(sun, 77, 30.0f);  // no such body either
}

// An explosion pushes every body whose centre is strictly within reach, away from
// the point, with the full strength for one step.
TEST_F(PhysicsForces, PushFromPointReachesStrictlyLessThanItsReach) {
    struct Case {
        int dx, dy;       // body centre relative to the point, pixels
        float strength;
        bool pushed;
        float dirX, dirY;  // expected direction of the velocity
    } cases[] = {
        // Level with the point: sideways and up, along (dx in metres, -1).
        {199, 0, 30.0f, true, 0.6633f / std::hypot(0.6633f, 1.0f), -1.0f / std::hypot(0.6633f, 1.0f)},
        {201, 0, 30.0f, false, 0, 0},
        {200, 0, 30.0f, false, 0, 0},
        {0, 150, 30.0f, true, 0, 1},
        {-120, -160, 30.0f, true, -0.6f, -0.8f},
        {0, 0, 30.0f, true, 0, -1},               // on the point: straight up
        {-90, 120, -0.5f, true, 0.6f, -0.8f},     // negative strength pulls toward it
        {600, 300, -0.5f, true, -0.8944f, -0.4472f},
    };
    const int px = 450, py = 300;
    const float ballMass = BallMass(40, 2.0f);
    for (const Case& c : cases) {
        const float reach = c.strength < 0 ? 700.0f : 200.0f;
        world.AddDynamicCircle(px + c.dx, py + c.dy, 40, 0, 2.0f, 0, 0, 0, 1, 0, 0, 0);
        world.PushFromPoint(1, px, py, c.strength, static_cast<int>(reach));
        world.StepWorld(60);
        const float speed = std::fabs(c.strength) / ballMass * kStep;
        const float ex = c.pushed ? speed * c.dirX : 0.0f;
        const float ey = c.pushed ? speed * c.dirY : 0.0f;
        EXPECT_NEAR(Vx(1), ex, 1e-3f * speed) << "body at (" << c.dx << ", " << c.dy << ")";
        EXPECT_NEAR(Vy(1), ey, 1e-3f * speed) << "body at (" << c.dx << ", " << c.dy << ")";
        world.RemoveBody(1);
    }
    world.PushFromPoint(1, px, py, 30.0f, 200);  // no body: nothing
}

// A body thrown fast at a thin dynamic one hits it instead of passing through,
// however it got its speed: a push on a body at rest, or a starting force.
TEST_F(PhysicsForces, FastBodiesDoNotPassThroughOthers) {
    for (float speed : {5.0f, 20.0f, 40.0f, 100.0f}) {  // metres per second
        SCOPED_TRACE(testing::Message() << speed << " m/s");
        PhysicsWorld w(0.0f, 0.0f, 900, 600);
        w.SetScale(0.1f, 30);
        const float ballForce = speed * BallMass(20, 2.0f) * 60.0f;
        const float boxForce = speed * BoxMass(40, 40, 1.0f) * 60.0f;
        w.AddDynamicBox(450, 200, 30, 100, 0, 5.0f, 0, 0.3f, 0, 0, 0, 0, 0);  // thin, heavy pillars
        w.AddDynamicBox(450, 400, 30, 100, 0, 5.0f, 0, 0.3f, 0, 1, 0, 0, 0);
        // Close enough to reach the pillars within the first step.
        w.AddDynamicCircle(370, 200, 20, 0, 2.0f, 0, 0.3f, 0, 2, 0, 0, 0);
        w.AddDynamicBox(370, 400, 40, 40, 0, 1.0f, 0, 0.3f, 0, 3, boxForce, 0, 0);
        w.PushBody(2, ballForce, 0, 0);
        for (int i = 0; i < 8; ++i) w.StepWorld(60);
        for (int id : {0, 1}) EXPECT_TRUE(w.WasBodyHit(id)) << "pillar " << id;
        BodySnapshot thrown, pillar;
        for (int row : {0, 1}) {
            w.GetBodySnapshot(row, &pillar);
            w.GetBodySnapshot(row + 2, &thrown);
            EXPECT_LT(thrown.xPx, pillar.xPx) << "passed through pillar " << row;
        }
    }
}

TEST_F(PhysicsForces, DistanceJointIsARigidRod) {
    world.ChangeGravity(0, 9);
    world.AddStaticCircle(450, 100, 5, 0, 0, 0, 0, 0, false);
    world.AddDynamicCircle(600, 100, 15, 0, 1.0f, 0, 0, 0, 1, 0, 0, 0);
    world.AddDistanceJoint(0, 1, 150);
    world.AddDistanceJoint(0, 42, 150);  // a missing body makes no joint
    EXPECT_EQ(world.JointCount(), 1);
    float lowest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        world.StepWorld(60);
        const BodySnapshot s = Body(1);
        const float length = std::hypot(s.xPx - 450.0f, s.yPx - 100.0f);
        ASSERT_NEAR(length, 150.0f, 1.0f) << "frame " << frame;
        lowest = std::max(lowest, s.yPx);
    }
    EXPECT_GT(lowest, 240.0f) << "the ball should swing down on its rod";
}

// The hinge sits at B's centre: a plank hinged off-centre on a fixed circle
// swings about the circle.
TEST_F(PhysicsForces, RevoluteJointPivotsAtTheSecondBodysCentre) {
    world.ChangeGravity(0, 9);
    world.AddDynamicBox(400, 300, 200, 20, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0);  // centre 50 px left
    world.AddStaticCircle(450, 300, 10, 0, 0, 0, 0, 1, false);
    EXPECT_FALSE(world.AddRevoluteJoint(0, 99));
    EXPECT_EQ(world.JointCount(), 0);
    ASSERT_TRUE(world.AddRevoluteJoint(0, 1));
    EXPECT_EQ(world.JointCount(), 1);
    Frames(30);
    const BodySnapshot plank = Body(0);
    EXPECT_NEAR(std::hypot(plank.xPx - 450.0f, plank.yPx - 300.0f), 50.0f, 1.0f);
    EXPECT_LT(plank.angleRad, -0.2f) << "the heavier left side should swing down";
    // Removing either body takes the joint with it.
    world.RemoveBody(1);
    EXPECT_EQ(world.JointCount(), 0);
}

}  // namespace

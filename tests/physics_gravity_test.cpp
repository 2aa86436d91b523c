// Changing gravity reaches every body, the sleeping ones too: a body that came to rest
// under the old gravity must answer the new one at once.
#include <gtest/gtest.h>

#include "tests/support/SandboxFixture.h"
#include "tests/support/PhysicsScene.h"

namespace {
constexpr int kFloorId = 0;
constexpr int kBoxId = 1;
constexpr int kHalfSecondAndMore = 45;  // bodies fall asleep after half a second at rest
}  // namespace

class PhysicsGravity : public PhysicsScene {};

// A box lets gravity put it to sleep (hanging in the air or lying on the floor), then
// gravity changes. Within a second it must have moved the new way.
TEST_F(PhysicsGravity, SleepingBodiesAnswerNewGravity) {
    struct Case {
        const char* what;
        int gx0, gy0;  // gravity while the box falls asleep
        int boxY;      // where it starts
        int gx1, gy1;  // gravity after the change
        float dirX, dirY;  // which way it must then move
    };
    const Case cases[] = {
        {"hanging in weightlessness, then gravity down", 0, 0, 200, 0, 9, 0, 1},
        {"hanging in weightlessness, then gravity sideways", 0, 0, 200, 9, 0, 1, 0},
        {"lying on the floor, then gravity up", 0, 9, 200, 0, -9, 0, -1},
        {"lying on the floor, then gravity sideways", 0, 9, 200, -9, 9, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld fresh(0.0f, 9.8f, 900, 600);
        fresh.SetScale(0.1f, 30);
        fresh.ChangeGravity(c.gx0, c.gy0);
        // A frictionless floor across the screen, and a box in the middle.
        fresh.AddStaticBox(450, 580, 900, 40, 0, 0, 0, 0, kFloorId);
        fresh.AddDynamicBox(450, c.boxY, 40, 40, 0, 0.8f, 0.0f, 0.0f, 0, kBoxId, 0, 0, 0);
        for (int i = 0; i < 240; ++i) fresh.StepWorld(60);
        BodySnapshot before;
        ASSERT_TRUE(fresh.GetBodySnapshot(kBoxId, &before));
        ASSERT_FALSE(before.isAwake) << "the box should have come to rest and slept";

        fresh.ChangeGravity(c.gx1, c.gy1);
        BodySnapshot woken;
        ASSERT_TRUE(fresh.GetBodySnapshot(kBoxId, &woken));
        EXPECT_TRUE(woken.isAwake) << "changing gravity wakes the body";
        for (int i = 0; i < 30; ++i) fresh.StepWorld(60);
        BodySnapshot after;
        ASSERT_TRUE(fresh.GetBodySnapshot(kBoxId, &after));
        // Half a second at 9 m/s^2 covers about 1.1 m, over 300 pixels; ask for a third.
        const float dx = after.xPx - before.xPx, dy = after.yPx - before.yPx;
        EXPECT_GT(dx * c.dirX + dy * c.dirY, 100.0f) << "moved by (" << dx << ", " << dy << ")";
    }
}

// Setting the gravity it already has changes nothing for a resting stack: the bodies wake,
// find nothing new to do and fall asleep again, so a settled scene settles again.
TEST_F(PhysicsGravity, RestingStackSettlesAgainAfterAChange) {
    world.ChangeGravity(0, 9);
    world.AddStaticBox(450, 580, 900, 40, 0, 0, 0.6f, 0, kFloorId);
    for (int i = 0; i < 3; ++i) {
        world.AddDynamicBox(450, 540 - 40 * i, 40, 40, 0, 0.8f, 0.0f, 0.6f, 0, 1 + i, 0, 0, 0);
    }
    Frames(180);
    ASSERT_TRUE(world.AreBodiesSettled());
    const PixelPoint top = world.GetBodyPosition(3);

    world.ChangeGravity(0, 9);
    EXPECT_FALSE(world.AreBodiesSettled()) << "every body is woken";
    Frames(kHalfSecondAndMore + 30);
    EXPECT_TRUE(world.AreBodiesSettled());
    EXPECT_EQ(world.GetBodyPosition(3), top);
}

// The sandbox as a player meets it: boxes placed while gravity is off hang still and fall
// asleep; switching gravity back on with the sandbox's own switch brings them down to the
// floor.
TEST(SandboxGravity, BoxesPlacedInWeightlessnessFallWhenGravityReturns) {
    SandboxFixture f;
    f.Select(Sandbox::GRAVITY);
    f.LeftClick(450, 300);  // gravity off
    ASSERT_TRUE(f.sandbox.gravityOff);

    f.Select(Sandbox::SMALL_BOX);
    f.LeftClick(200, 150);
    f.LeftClick(600, 250);
    const int first = f.sandbox.nextBodyId - 2, second = f.sandbox.nextBodyId - 1;
    f.h.Frames(kHalfSecondAndMore + 15);
    for (int id : {first, second}) {
        ASSERT_FALSE(f.Body(id).isAwake) << "box " << id << " should sleep in mid-air";
    }

    f.Select(Sandbox::GRAVITY);
    f.LeftClick(450, 300);  // gravity back on
    ASSERT_FALSE(f.sandbox.gravityOff);
    f.h.Frames(120);
    // The floor's top is at y = 560: a 40 px box rests with its centre about 20 px above.
    for (int id : {first, second}) {
        SCOPED_TRACE(::testing::Message() << "box " << id);
        EXPECT_NEAR(f.Body(id).yPx, 540.0f, 6.0f);
    }
}

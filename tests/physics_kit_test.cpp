// The world seen through the kit: bodies drawn with their pictures, and the
// drag that follows the cursor.
#include <cmath>

#include "physics/PhysicsWorld.h"
#include "tests/support/KitFixture.h"

using namespace kit_fixture;

namespace {

class PhysicsOnKit : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        world.SetScale(0.1f, 30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepWorld(60);
    }
    // Drags for n frames toward the cursor the way the game does: drag, then step.
    void DragFrames(int id, float maxForce, int n) {
        for (int i = 0; i < n; ++i) {
            world.DragWithMouse(id, maxForce, true, cursor.x, cursor.y);
            world.StepWorld(60);
        }
    }
    PixelPoint cursor;
    BodySnapshot Body(int id) const {
        BodySnapshot s;
        EXPECT_TRUE(world.GetBodySnapshot(id, &s)) << "no body with id " << id;
        return s;
    }
    int Picture(const char* name, int w, int h, std::uint32_t rgb) {
        WriteSolidBmp(File(name), w, h, rgb);
        const int image = LoadImageFile(GamePath(name).c_str());
        EXPECT_GT(image, 0) << name;
        return image;
    }

    PhysicsWorld world{0.0f, 9.0f, 900, 600};
};

// Newest first: where two bodies overlap, the one created first is on top.
TEST_F(PhysicsOnKit, OlderBodiesAreDrawnOverNewerOnes) {
    const int red = Picture("red.bmp", 40, 40, kRed);
    const int blue = Picture("blue.bmp", 40, 40, kBlue);
    world.AddStaticBox(100, 100, 40, 40, 0, 0, 0, red, 0);
    world.AddStaticBox(120, 100, 40, 40, 0, 0, 0, blue, 1);
    world.AddStaticBox(300, 100, 40, 40, 0, 0, 0, 0, 2);  // no picture
    world.DrawBodies();
    EXPECT_TRUE(Near(Pixel(85, 100), kRed));
    EXPECT_TRUE(Near(Pixel(110, 100), kRed)) << "the older body belongs on top";
    EXPECT_TRUE(Near(Pixel(135, 100), kBlue));
    EXPECT_TRUE(Near(Pixel(300, 100), kWhite));
    EXPECT_TRUE(Near(Pixel(1, 1), kWhite)) << "the ground body has no picture";
}

TEST_F(PhysicsOnKit, PicturesTurnWithTheirBodies) {
    const int bar = Picture("bar.bmp", 80, 10, kGreen);
    world.AddStaticBox(300, 300, 80, 10, 90, 0, 0, bar, 0);
    world.AddStaticBox(600, 300, 80, 10, 0, 0, 0, bar, 1);
    world.DrawBodies();
    EXPECT_TRUE(Near(Pixel(300, 335), kGreen)) << "a quarter turn stands the bar upright";
    EXPECT_TRUE(Near(Pixel(335, 300), kWhite));
    EXPECT_TRUE(Near(Pixel(635, 300), kGreen));
    EXPECT_TRUE(Near(Pixel(600, 335), kWhite));
}

TEST_F(PhysicsOnKit, DragFollowsTheCursor) {
    world.AddStaticBox(450, 580, 1000, 40, 0, 0.5f, 0.5f, 0, 0);
    world.AddDynamicCircle(450, 300, 40, 0, 2.0f, 0.4f, 0.5f, 0, 1, 0, 0, 0);  // a yo-yo
    cursor = {600, 200};
    // The string is a 5 Hz spring damped at 0.7 with the time step folded in, pulling with
    // at most 5 N. A quarter second in, the yo-yo has almost arrived and comes in without
    // overshooting: (597.2, 203.1). A spring with the engine's own units instead (no step
    // folded in) would be at (601.8, 201.9) by then, past the cursor, and at rest would
    // hang 2.7 px below it under the yo-yo's weight.
    DragFrames(1, 5.0f, 15);
    EXPECT_TRUE(world.IsDragActive());
    EXPECT_EQ(world.JointCount(), 1);
    BodySnapshot s = Body(1);
    EXPECT_NEAR(s.xPx, 597.2f, 1.0f);
    EXPECT_NEAR(s.yPx, 203.1f, 0.5f);
    DragFrames(1, 5.0f, 75);
    s = Body(1);
    EXPECT_NEAR(s.xPx, 600.0f, 0.5f);
    EXPECT_NEAR(s.yPx, 200.0f, 0.5f) << "at rest the spring holds the yo-yo at the cursor";

    cursor = {200, 400};
    DragFrames(1, 5.0f, 90);
    s = Body(1);
    EXPECT_NEAR(s.xPx, 200.0f, 0.5f);
    EXPECT_NEAR(s.yPx, 400.0f, 0.5f);

    // Asking for another body while a drag is held keeps the first one on the string.
    world.AddDynamicCircle(700, 100, 40, 0, 2.0f, 0.4f, 0.5f, 0, 2, 0, 0, 0);
    DragFrames(2, 5.0f, 30);
    EXPECT_NEAR(Body(1).xPx, 200.0f, 3.0f);
    EXPECT_GT(Body(2).yPx, 200.0f) << "the second yo-yo should just fall";

    world.DragWithMouse(1, 5.0f, false, cursor.x, cursor.y);
    EXPECT_FALSE(world.IsDragActive());
    EXPECT_EQ(world.JointCount(), 0);
    world.DragWithMouse(1, 5.0f, false, cursor.x, cursor.y);  // nothing left to release
    Frames(30);
    EXPECT_GT(Body(1).yPx, 430.0f) << "released, it falls";
}

TEST_F(PhysicsOnKit, DragWakesASleepingBodyEvenWithoutCursorMovement) {
    world.AddStaticBox(450, 580, 1000, 40, 0, 0.5f, 0.5f, 0, 0);
    world.AddDynamicBox(450, 540, 40, 40, 0, 1.0f, 0, 0.5f, 0, 1, 0, 0, 0);
    Frames(120);
    ASSERT_FALSE(Body(1).isAwake);
    const PixelPoint at = world.GetBodyPosition(1);
    cursor = {at.x, at.y};
    world.DragWithMouse(1, 5.0f, true, cursor.x, cursor.y);
    EXPECT_TRUE(Body(1).isAwake);
}

TEST_F(PhysicsOnKit, DragCannotLiftMoreThanItsMaximumForce) {
    world.AddStaticBox(450, 580, 1000, 40, 0, 0.5f, 0.5f, 0, 0);
    // 100 x 100 pixels at density 50: about 5.6 kg, a weight of 50 N.
    world.AddDynamicBox(450, 510, 100, 100, 0, 50.0f, 0, 0.5f, 0, 1, 0, 0, 0);
    cursor = {450, 200};
    DragFrames(1, 5.0f, 60);
    EXPECT_NEAR(Body(1).yPx, 510.0f, 3.0f);
    world.DragWithMouse(1, 5.0f, false, cursor.x, cursor.y);
}

// Removing the dragged body takes its joint along; the drag learns of it and
// never destroys that joint a second time.
TEST_F(PhysicsOnKit, RemovingTheDraggedBodyEndsTheDrag) {
    world.AddDynamicCircle(450, 300, 40, 0, 2.0f, 0.4f, 0.5f, 0, 1, 0, 0, 0);
    cursor = {450, 250};
    DragFrames(1, 5.0f, 5);
    ASSERT_TRUE(world.IsDragActive());
    world.RemoveBody(1);
    EXPECT_FALSE(world.IsDragActive());
    EXPECT_EQ(world.JointCount(), 0);
    world.DragWithMouse(1, 5.0f, false, cursor.x, cursor.y);
    world.DragWithMouse(1, 5.0f, true, cursor.x, cursor.y);  // no body with that id: nothing starts
    EXPECT_FALSE(world.IsDragActive());
    Frames(2);

    // A fresh body starts a fresh drag.
    world.AddDynamicCircle(300, 300, 40, 0, 2.0f, 0.4f, 0.5f, 0, 1, 0, 0, 0);
    DragFrames(1, 5.0f, 60);
    EXPECT_TRUE(world.IsDragActive());
    EXPECT_NEAR(Body(1).xPx, 450.0f, 3.0f);
    EXPECT_NEAR(Body(1).yPx, 250.0f, 3.0f);
}

// The world can go while a drag is held; everything goes with it.
TEST_F(PhysicsOnKit, WorldEndsCleanlyWithADragHeld) {
    auto other = std::make_unique<PhysicsWorld>(0.0f, 9.0f, 900, 600);
    other->SetScale(0.1f, 30);
    other->AddDynamicCircle(450, 300, 40, 0, 2.0f, 0.4f, 0.5f, 0, 1, 0, 0, 0);
    other->DragWithMouse(1, 5.0f, true, 450, 250);
    other->StepWorld(60);
    EXPECT_TRUE(other->IsDragActive());
    other.reset();
}

}  // namespace

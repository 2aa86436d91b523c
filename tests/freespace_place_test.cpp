// The sandbox's placing actions: what each puts at the cursor, with which push and spin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Sound.h"
#include "tests/support/SandboxFixture.h"

namespace {

constexpr float kPxPerMetre = 300.0f;
constexpr float kStep = 1.0f / 60.0f;

struct Part {
    int dx;            // from the cursor
    float mass;
    float forceScale;  // times the base launch force of 3 N
    bool spins;
};

struct PlaceCase {
    const char* name;
    int action;
    std::vector<Part> parts;
};

const std::vector<PlaceCase>& PlaceCases() {
    static const std::vector<PlaceCase> cases = {
        {"small box", 0, {{0, BoxMass(40, 40, 0.8f), 1, true}}},
        {"medium box", 1, {{0, BoxMass(70, 70, 1.0f), 4, true}}},
        {"large box", 2, {{0, BoxMass(100, 100, 1.2f), 9, true}}},
        {"small ball", 3, {{0, BallMass(20, 0.8f), 1, true}}},
        {"medium ball", 4, {{0, BallMass(35, 1.0f), 4, true}}},
        {"large ball", 5, {{0, BallMass(50, 1.2f), 9, true}}},
        {"car", 6,
         {{-70, BallMass(30, 1.0f), 3, false},
          {70, BallMass(30, 1.0f), 3, false},
          {0, BoxMass(200, 40, 1.0f), 3, true}}},
        {"yo-yo", 9, {{0, BallMass(40, 2.0f), 0, true}}},
    };
    return cases;
}

struct Launch {
    const char* name;
    std::vector<int> keys;
    float x, y;  // base launch force, newtons
};

const Launch kLaunches[] = {
    {"none", {}, 0, 0},
    {"up", {KEY_UP}, 0, -3},
    {"right", {KEY_RIGHT}, 3, 0},
    {"down", {KEY_DOWN}, 0, 3},
    {"left", {KEY_LEFT}, -3, 0},
    {"up wins over left", {KEY_UP, KEY_LEFT}, 0, -3},
    {"right wins over down", {KEY_DOWN, KEY_RIGHT}, 3, 0},
};

}  // namespace

// Every placing action with every arrow: the bodies' ids, sizes (by mass), places, and
// the speed of their first step, which is the launch force times the object's multiple.
// Gravity is off so that the first step shows the push alone.
TEST(FreespacePlace, EachObjectGetsItsSizeAndStartingPush) {
    for (const PlaceCase& pc : PlaceCases()) {
        SandboxFixture f;
        for (const Launch& launch : kLaunches) {
            SCOPED_TRACE(std::string(pc.name) + ", arrow " + launch.name);
            // Each launch on a cleared scene (Enter brings gravity back: switch it off again).
            f.h.Tap(KEY_RETURN);
            f.h.World().ChangeGravity(0, 0);
            f.Select(pc.action);
            for (int key : launch.keys) f.h.Press(key);
            if (pc.action == Sandbox::YOYO) {
                // The yo-yo hangs on the string from its first frame and gets no push.
                f.MoveTo(450, 300);
                f.h.PressMouse(MOUSE_LEFT);
                f.h.Frames(1);
                ASSERT_EQ(f.sandbox.nextBodyId, 1 + static_cast<int>(pc.parts.size()));
                EXPECT_EQ(f.sandbox.yoyoId, 1);
                EXPECT_TRUE(f.h.World().IsDragActive());
                f.h.ReleaseMouse(MOUSE_LEFT);
                f.h.Frames(1);
                for (int key : launch.keys) f.h.Release(key);
                continue;
            }
            f.LeftClick(450, 300);
            for (int key : launch.keys) f.h.Release(key);

            ASSERT_EQ(f.sandbox.nextBodyId, 1 + static_cast<int>(pc.parts.size()));
            // Hinged parts share their pushes, so the test is on momentum: the parts' total
            // equals the total of the forces over one step.
            float momentumX = 0, momentumY = 0, impulseX = 0, impulseY = 0;
            for (size_t i = 0; i < pc.parts.size(); ++i) {
                const Part& part = pc.parts[i];
                const BodySnapshot s = f.Body(1 + static_cast<int>(i));
                ASSERT_EQ(s.id, 1 + static_cast<int>(i));
                EXPECT_FALSE(s.isStatic);
                EXPECT_NEAR(s.mass, part.mass, part.mass * 0.01f) << "part " << i;
                momentumX += s.mass * s.vxPx / kPxPerMetre;
                momentumY += s.mass * s.vyPx / kPxPerMetre;
                impulseX += part.forceScale * launch.x * kStep;
                impulseY += part.forceScale * launch.y * kStep;
                EXPECT_NEAR(s.xPx, 450 + part.dx, 1.0f + std::abs(s.vxPx) * kStep) << "part " << i;
                EXPECT_NEAR(s.yPx, 300, 1.0f + std::abs(s.vyPx) * kStep) << "part " << i;
                if (launch.x == 0) EXPECT_NEAR(s.vxPx, 0, 0.01f) << "part " << i;
                if (launch.y == 0) EXPECT_NEAR(s.vyPx, 0, 0.01f) << "part " << i;
            }
            EXPECT_NEAR(momentumX, impulseX, 1e-4f + std::abs(impulseX) * 0.02f);
            EXPECT_NEAR(momentumY, impulseY, 1e-4f + std::abs(impulseY) * 0.02f);
        }
    }
}

// Space held spins the new object (and shows "回転!"); the car's wheels get no spin of
// their own, only its body does. Without Space nothing turns.
TEST(FreespacePlace, SpaceSpinsObjectsButNotTheCarWheels) {
    for (const PlaceCase& pc : PlaceCases()) {
        if (pc.action == Sandbox::YOYO) continue;
        SandboxFixture f;
        for (bool space : {false, true}) {
            SCOPED_TRACE(std::string(pc.name) + (space ? " with Space" : " without Space"));
            f.h.Tap(KEY_RETURN);
            f.h.World().ChangeGravity(0, 0);
            f.Select(pc.action);
            if (space) f.h.Press(KEY_SPACE);
            f.MoveTo(450, 300);
            f.h.PressMouse(MOUSE_LEFT);
            f.h.Frames(2);
            EXPECT_EQ(f.sandbox.spinTorque, space ? 3 : 0);
            f.h.ReleaseMouse(MOUSE_LEFT);
            f.h.Frames(1);
            if (space) f.h.Release(KEY_SPACE);
            for (size_t i = 0; i < pc.parts.size(); ++i) {
                const BodySnapshot s = f.Body(1 + static_cast<int>(i));
                if (space && pc.parts[i].spins) {
                    EXPECT_GT(s.angularVelocity, 0.01f) << "part " << i;
                } else {
                    EXPECT_NEAR(s.angularVelocity, 0, 1e-3f) << "part " << i;
                }
            }
        }
    }
}

// The car's wheels stay hinged at the ends of its body and roll freely along the floor.
TEST(FreespacePlace, CarWheelsAreHingedAndRoll) {
    SandboxFixture f;
    f.Select(Sandbox::CAR);
    f.h.Press(KEY_RIGHT);
    f.LeftClick(300, 500);
    f.h.Release(KEY_RIGHT);
    EXPECT_EQ(f.h.World().JointCount(), 2);
    f.h.Frames(40);
    const BodySnapshot left = f.Body(1), right = f.Body(2), body = f.Body(3);
    EXPECT_GT(body.xPx, 320) << "the car has rolled right";
    // Rolling to the right turns the wheels clockwise, faster than the body itself turns.
    EXPECT_GT(left.angularVelocity, 1.0f);
    EXPECT_GT(right.angularVelocity, 1.0f);
    EXPECT_GT(std::abs(left.angularVelocity), std::abs(body.angularVelocity) + 1.0f);
    // Each wheel's centre stays 70 px from the body's centre, along the body.
    for (const BodySnapshot& wheel : {left, right}) {
        const float d = std::hypot(wheel.xPx - body.xPx, wheel.yPx - body.yPx);
        EXPECT_NEAR(d, 70, 2.0f);
    }
}

// Placing plays the placing sound (the yo-yo is silent); the panel blocks placing.
TEST(FreespacePlace, PlacingSoundAndThePanel) {
    SandboxFixture f(/*closePanel=*/false);
    f.LeftClick(450, 300);
    EXPECT_EQ(f.sandbox.nextBodyId, 1) << "nothing is placed while the panel is shown";
    f.h.Tap(KEY_SPACE);
    EXPECT_FALSE(f.sandbox.showHelp);

    const std::string place = "sound\\game4\\アイテム1.wav";
    const int before = audio_test::State(place).starts;
    f.LeftClick(450, 300);
    EXPECT_EQ(f.sandbox.nextBodyId, 2);
    EXPECT_EQ(audio_test::State(place).starts, before + 1);
    f.Select(Sandbox::YOYO);
    f.LeftClick(450, 200);
    EXPECT_EQ(f.sandbox.nextBodyId, 3);
    EXPECT_EQ(audio_test::State(place).starts, before + 1);
}

#pragma once
// A fresh world as the game sets it up: 900 x 600 screen, 300 pixels per metre.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsWorld.h"
#include "tests/support/BodyProbe.h"

constexpr float kPixelsPerMetre = 300.0f;
constexpr float kPi = 3.14159265f;

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { world.SetScale(0.1f, 30); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepWorld(60);
    }
    BodySnapshot Body(int id) const { return BodyOf(world, id); }

    PhysicsWorld world{0.0f, 9.8f, 900, 600};
};

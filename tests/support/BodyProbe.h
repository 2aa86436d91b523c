#pragma once
// Reading one body of the world in a test, and the masses the game's bodies should
// have. The world is 300 pixels to the metre, as the game sets it.
#include <gtest/gtest.h>

#include "physics/PhysicsWorld.h"

// The newest body with this id. A missing body fails the test and reads as id -1.
inline BodySnapshot BodyOf(const PhysicsWorld& world, int id) {
    BodySnapshot s;
    s.id = -1;
    EXPECT_TRUE(world.GetBodySnapshot(id, &s)) << "no body with id " << id;
    return s;
}

// Mass of a box or ball of that many pixels at that density, in kg.
inline float BoxMass(float widthPx, float heightPx, float density) {
    return density * (widthPx / 300.0f) * (heightPx / 300.0f);
}
inline float BallMass(float radiusPx, float density) {
    return density * 3.14159265f * (radiusPx / 300.0f) * (radiusPx / 300.0f);
}

/*
 * Ties the rival to the dummy ball with a distance joint once an attempt's bodies exist.
 */
#include "games/rolling/RollingGame_Level2.h"

#include <cmath>

#include "physics/PhysicsWorld.h"

RollingGame_Level2::RollingGame_Level2(int form, const level_file::Level& stageLevel)
    : RollingGame(form, stageLevel) {}

void RollingGame_Level2::AfterBuild(PhysicsWorld& world) {
    dummyBallId = RoleBodyId("dummy");
    const BodyRecord& rival = level.bodies[level.IndexOf("rival")].record;
    const BodyRecord& dummy = level.bodies[level.IndexOf("dummy")].record;
    // Centres 30 apart across and 40 apart down give a rod of 50.
    const int rodLength = static_cast<int>(std::lround(std::hypot(dummy.x - rival.x, dummy.y - rival.y)));
    world.AddDistanceJoint(rivalBallId, dummyBallId, rodLength);
}

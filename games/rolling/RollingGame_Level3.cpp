#include "games/rolling/RollingGame_Level3.h"

#include "physics/PhysicsWorld.h"

RollingGame_Level3::RollingGame_Level3(int form, const level_file::Level& stageLevel)
    : RollingGame(form, stageLevel) {}

void RollingGame_Level3::AfterBuild(PhysicsWorld& world) {
    axisId = RoleBodyId("pivot");
    plankId = RoleBodyId("plank");
    // A free hinge at the pivot's centre; the hinged pair does not collide.
    world.AddRevoluteJoint(plankId, axisId);
}

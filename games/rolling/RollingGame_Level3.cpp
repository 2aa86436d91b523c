#include "games/rolling/RollingGame_Level3.h"

#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

constexpr BodyRecord kBodies[] = {
    StaticBox(60, 400, 40, 250, -30, 0.2f, 0.8f, PIC_L3_WALL),     // 0 left leaning wall
    StaticBox(840, 400, 40, 250, 30, 0.2f, 0.8f, PIC_L3_WALL),     // 1 right leaning wall
    StaticBox(300, 450, 60, 60, 0, 1.0f, 0.5f, PIC_L3_STOPPER),    // 2 left stopper
    StaticBox(600, 450, 60, 60, 0, 1.0f, 0.5f, PIC_L3_STOPPER),    // 3 right stopper
    RivalBall(330, 100, 2.0f),                                     // 4 rival ball
    PlayerBall(570, 100),                                          // 5 player ball
    {BodyKind::StaticCircle, 450, 300, 40, 0, 0, 0.0f, 0.6f, 0.3f, PIC_L3_AXIS},     // 6 pivot
    {BodyKind::DynamicBox, 450, 300, 700, 40, 0, 2.0f, 0.3f, 0.5f, PIC_L3_PLANK},    // 7 plank
};
}  // namespace

const rolling::StageLayout RollingGame_Level3::kLayout{kBodies, 5, 4};

RollingGame_Level3::RollingGame_Level3(int formId) : RollingGame(formId, kLayout) {}

void RollingGame_Level3::AfterBuild(PhysicsWorld& world) {
    axisId = LayoutBodyId(kAxisIndex);
    plankId = LayoutBodyId(kPlankIndex);
    // A free hinge at the pivot's centre; the hinged pair does not collide.
    world.AddRevoluteJoint(plankId, axisId);
}

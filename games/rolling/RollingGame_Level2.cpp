#include "games/rolling/RollingGame_Level2.h"

#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

constexpr BodyRecord kBodies[] = {
    StaticBox(680, 540, 400, 40, 0, 0.5f, 0.3f, PIC_L2_FLOOR),         // 0 right floor
    StaticBox(260, 540, 400, 40, 0, 0.5f, 0.3f, PIC_L2_FLOOR),         // 1 left floor
    StaticBox(150, 140, 140, 30, 0, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),   // 2 short ledge
    StaticBox(280, 160, 140, 30, 0, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),   // 3 short ledge
    StaticBox(320, 270, 200, 30, 0, 0.5f, 0.3f, PIC_L2_LONG_LEDGE),    // 4 long ledge
    StaticBox(160, 360, 200, 30, 0, 0.5f, 0.3f, PIC_L2_LONG_LEDGE),    // 5 long ledge
    StaticBox(450, 400, 200, 30, 0, 0.5f, 0.3f, PIC_L2_LONG_LEDGE),    // 6 long ledge, through the wall
    StaticBox(60, 160, 140, 30, 90, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),   // 7 upright short ledge
    StaticBox(60, 380, 140, 30, 90, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),   // 8 upright short ledge
    StaticBox(450, 30, 800, 40, 0, 0.5f, 0.0f, PIC_L2_CEILING),        // 9 ceiling
    StaticBox(450, 300, 40, 500, 0, 0.5f, 0.3f, PIC_L2_WALL),          // 10 middle wall
    StaticBox(850, 500, 140, 30, 90, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),  // 11 upright short ledge
    StaticBox(550, 160, 140, 30, 0, 0.5f, 0.3f, PIC_L2_SHORT_LEDGE),   // 12 short ledge
    {BodyKind::DynamicBox, 140, 500, 250, 50, 0, 3.0f, 0.5f, 0.2f, PIC_L2_BLOCK},  // 13 block
    PlayerBall(540, 100),                                              // 14 player ball
    RivalBall(100, 100),                                               // 15 rival ball
    DynamicBall(600, 100, kRollBallRadius, 4.0f, 0.3f, 1.0f, PIC_DUMMY),  // 16 dummy ball
};
}  // namespace

const rolling::StageLayout RollingGame_Level2::kLayout{kBodies, 14, 15};

RollingGame_Level2::RollingGame_Level2(int formId) : RollingGame(formId, kLayout) {}

void RollingGame_Level2::AfterBuild(PhysicsWorld& world) {
    dummyBallId = LayoutBodyId(kDummyIndex);
    world.AddDistanceJoint(rivalBallId, dummyBallId, kRodLength);
}

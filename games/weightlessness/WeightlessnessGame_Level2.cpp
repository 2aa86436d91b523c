#include "games/weightlessness/WeightlessnessGame_Level2.h"

namespace {
using namespace weightless;

// The left wall starts at y = 180, leaving the way out between it and the top wall.
constexpr BodyRecord kLayout[] = {
    PlayerBlockAt(700, 500),
    // kind  x    y    w/r   h   angle  dens  rest  fric  picture
    {SB,   450,   0, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},  // top
    {SB,   450, 600, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},  // bottom
    {SB,   900, 300,  40, 600,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_VERTICAL},    // right
    {SB,    40, 480,  40, 600,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_VERTICAL},    // left
    {SC,   450, 300,  50,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL2_ATTRACTOR1},
    {SC,   500,  80,  30,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL2_ATTRACTOR2},
    {SC,   150, 230,  40,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL2_ATTRACTOR3},
    {SC,   200, 500,  40,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL2_ATTRACTOR4},
    {SC,   720, 300,  40,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL2_ATTRACTOR5},
};

// Pull of each attracting ball on the block, in creation order.
constexpr float kPullStrengths[] = {15.0f, 5.0f, 10.0f, 10.0f, 10.0f};

// An escaped block is driven on to the left while it is still near the gap.
constexpr int kDriveOffBelowX = 40;
constexpr float kDriveOffForceX = -10.0f;

}  // namespace

WeightlessnessGame_Level2::WeightlessnessGame_Level2(int formId) : WeightlessnessGame(formId, kLayout) {}

void WeightlessnessGame_Level2::BuildLevel(PhysicsWorld& world) {
    attractorShapes.clear();
    BuildWithPlayerFirst(world, kLayout, &attractorShapes);
}

void WeightlessnessGame_Level2::LevelFrame(PhysicsWorld& world) {
    if (cleared && world.GetBodyPosition(playerBlockId).x < kDriveOffBelowX) {
        world.PushBody(playerBlockId, kDriveOffForceX, 0.0f, 0.0f);
    }
    for (size_t i = 0; i < attractorShapes.size() && i < std::size(kPullStrengths); ++i) {
        world.PullBodyToward(attractorShapes[i], playerBlockId, kPullStrengths[i]);
    }
}

#include "games/weightlessness/WeightlessnessGame_Level3.h"

#include <algorithm>

namespace {
// The trap is driven down while the block is right of the inner wall.
constexpr int kTrapWakesRightOfX = 600;
constexpr float kTrapForceY = 1.0f;
// An escaped block is driven on to the right once past the edge.
constexpr int kDriveOffAboveX = 900;
constexpr float kDriveOffForceX = 10.0f;
}  // namespace

WeightlessnessGame_Level3::WeightlessnessGame_Level3(int form, const level_file::Level& fileLevel)
    : WeightlessnessGame(form, fileLevel) {}

void WeightlessnessGame_Level3::AfterBody(PhysicsWorld& world, int index, int id) {
    const int pivot = level.IndexOf("pivot"), bar = level.IndexOf("bar");
    if (index == pivot) axisId = id;
    if (index == bar) barId = id;
    if (index == level.IndexOf("trap")) trapId = id;
    // A free hinge at the bar's centre, made as soon as both are there: the bar turns
    // on at the speed its start torque gave it.
    if (index == std::max(pivot, bar)) world.AddRevoluteJoint(axisId, barId);
}

void WeightlessnessGame_Level3::LevelFrame(PhysicsWorld& world) {
    const int blockX = world.GetBodyPosition(playerBlockId).x;
    if (cleared && blockX > kDriveOffAboveX) {
        world.PushBody(playerBlockId, kDriveOffForceX, 0.0f, 0.0f);
    }
    // Whatever the state of the attempt; left of the wall the trap drifts on freely.
    if (blockX > kTrapWakesRightOfX) world.PushBody(trapId, 0.0f, kTrapForceY, 0.0f);
    PullPlayer(world);
}

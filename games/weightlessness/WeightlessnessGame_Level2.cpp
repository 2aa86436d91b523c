#include "games/weightlessness/WeightlessnessGame_Level2.h"

namespace {
// An escaped block is driven on to the left while it is still near the gap.
constexpr int kDriveOffBelowX = 40;
constexpr float kDriveOffForceX = -10.0f;
}  // namespace

WeightlessnessGame_Level2::WeightlessnessGame_Level2(int form, const level_file::Level& fileLevel)
    : WeightlessnessGame(form, fileLevel) {}

void WeightlessnessGame_Level2::LevelFrame(PhysicsWorld& world) {
    if (cleared && world.GetBodyPosition(playerBlockId).x < kDriveOffBelowX) {
        world.PushBody(playerBlockId, kDriveOffForceX, 0.0f, 0.0f);
    }
    PullPlayer(world);
}

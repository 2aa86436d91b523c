/*
 * Adds a steered rival and a time limit to the common stage frame.
 */
#include "games/rolling/RollingGame_VS.h"

#include <cstdlib>

RollingGame_VS::RollingGame_VS(int form, const level_file::Level& stageLevel) : RollingGame(form, stageLevel) {}

float RollingGame_VS::RivalTorque(int rivalX, int playerX) {
    // A gap of 80 gives 4.0, one of 100 or more 2.8.
    const float size = std::abs(playerX - rivalX) < kNearDistance ? kNearTorque : kFarTorque;
    return rivalX < playerX ? size : -size;
}

void RollingGame_VS::AfterBuild(PhysicsWorld&) { boutFrames = 0; }

void RollingGame_VS::BeforeControls(PhysicsWorld& world) {
    rivalPosition = world.GetBodyPosition(rivalBallId);
    playerPosition = world.GetBodyPosition(playerBallId);
}

void RollingGame_VS::AfterControls(PhysicsWorld& world) {
    world.PushBody(rivalBallId, 0.0f, 0.0f, RivalTorque(rivalPosition.x, playerPosition.x));
    // This runs before the out tests, so a rival leaving on frame 3600 is no win.
    if (++boutFrames >= kBoutFrames) {
        playerOut = true;
        decided = true;
    }
}

#include "games/rolling/RollingGame_VS.h"

#include <cstdlib>

namespace {
using namespace rolling;

// The bumpers give back half of a knock. Fully elastic, they threw a charging rival
// straight back off a player at their foot, and the two stayed pinned there: no way
// of playing won more than by luck. Softer, the heavy rival runs up over a player who
// holds the foot of a bumper and out over the top.
constexpr BodyRecord kBodies[] = {
    StaticBox(450, 500, 700, 60, 0, 0.2f, 0.3f, PIC_VS_FLOOR),     // 0 floor
    StaticBox(450, 50, 700, 60, 0, 0.0f, 0.0f, PIC_VS_FLOOR),      // 1 ceiling
    StaticBox(80, 380, 160, 40, 90, 0.5f, 0.0f, PIC_VS_BUMPER),    // 2 left bumper
    StaticBox(820, 380, 160, 40, 90, 0.5f, 0.0f, PIC_VS_BUMPER),   // 3 right bumper
    RivalBall(400, 200, 25.0f, 0.9f),                              // 4 rival ball
    PlayerBall(500, 200, 0.1f),                                    // 5 player ball
};
}  // namespace

const rolling::StageLayout RollingGame_VS::kLayout{kBodies, 5, 4};

RollingGame_VS::RollingGame_VS(int formId) : RollingGame(formId, kLayout) {}

float RollingGame_VS::RivalTorque(int rivalX, int playerX) {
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
    if (++boutFrames >= kBoutFrames) {
        playerOut = true;
        decided = true;
    }
}

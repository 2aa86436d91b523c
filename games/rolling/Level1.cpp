#include "games/rolling/RollingStages.h"

namespace {
using namespace rolling;

constexpr BodyRecord kBodies[] = {
    StaticBox(450, 500, 500, 60, 0, 0.5f, 0.3f, PIC_L1_PLATFORM),  // 0 platform
    StaticBox(120, 474, 160, 40, 10, 0.5f, 0.3f, PIC_L1_LEDGE),    // 1 left ledge
    StaticBox(780, 474, 160, 40, -10, 0.5f, 0.3f, PIC_L1_LEDGE),   // 2 right ledge
    StaticBox(200, 200, 200, 40, 20, 0.5f, 0.5f, PIC_L1_LEDGE),    // 3 upper ledge
    // Light enough that a hard roll throws it up a tilted ledge and over the tip; at
    // density 5 the player's spin stopped it short on the ledge however it was hit.
    RivalBall(200, 100, 3.0f),                                     // 4 rival ball
    PlayerBall(450, 400),                                          // 5 player ball
};
}  // namespace

namespace rolling {
constexpr StageLayout kLevel1{kBodies, 5, 4};
}  // namespace rolling

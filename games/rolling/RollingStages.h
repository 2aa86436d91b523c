#pragma once
// The rolling stages that are nothing but their bodies: each is a row of the screen
// table, played by RollingGame itself. The others add joints or a steered rival and
// keep a class of their own.
#include "games/rolling/RollingGame.h"

namespace rolling {
// A wide low platform with tilted ledges at its ends and one high on the left under
// the rival's start.
extern const StageLayout kLevel1;
}  // namespace rolling

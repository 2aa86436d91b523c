#pragma once
// The demolition levels that are nothing but a scene, a ball and a scoring rule: each
// is a row of the screen table, played by BreakerGame itself. Level 4 places its
// plates anew at every build and keeps a class of its own.
#include "games/breaker/BreakerGame.h"

namespace breaker {
extern const DemolitionLevel kLevel1;  // a stepped pyramid of seventy small blocks on a concrete base
extern const DemolitionLevel kLevel2;  // a frame of pillars and beams holding balls, topped by a heavy block
extern const DemolitionLevel kLevel3;  // a tall tower behind a rubber plate
}  // namespace breaker

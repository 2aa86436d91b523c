#pragma once
#include "games/rolling/RollingGame.h"

// Level 1: a wide low platform with tilted ledges at its ends and one high on the
// left under the rival's start.
class RollingGame_Level1 : public RollingGame {
public:
    RollingGame_Level1();

    static const rolling::StageLayout kLayout;
};

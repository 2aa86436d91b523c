#pragma once
#include "games/breaker/BreakerGame.h"

// Two stacks of blocks on a plank balanced over a ball, beside bouncy rubber plates.
class BreakerGame_Level3 : public BreakerGame {
public:
    BreakerGame_Level3();
};

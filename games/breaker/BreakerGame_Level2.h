#pragma once
#include "games/breaker/BreakerGame.h"

// A frame of pillars and beams holding balls, topped by a heavy block.
class BreakerGame_Level2 : public BreakerGame {
public:
    BreakerGame_Level2();
};

#pragma once
#include "games/breaker/BreakerGame.h"

// A stepped pyramid of seventy small blocks on a concrete base.
class BreakerGame_Level1 : public BreakerGame {
public:
    BreakerGame_Level1();
};

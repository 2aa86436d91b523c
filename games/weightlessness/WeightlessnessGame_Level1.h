#pragma once
#include "games/weightlessness/WeightlessnessGame.h"

// Bars close in on the block's start; the way out is a corridor to the right edge.
class WeightlessnessGame_Level1 : public WeightlessnessGame {
public:
    WeightlessnessGame_Level1();

};

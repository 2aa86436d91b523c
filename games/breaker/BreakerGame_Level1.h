#pragma once
#include "games/breaker/BreakerGame.h"

// A stepped pyramid of seventy small blocks on a concrete base.
class BreakerGame_Level1 : public BreakerGame {
public:
    BreakerGame_Level1();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    static inline int nextBodyId = 0;
    static inline int wreckingBallId = 0;
    // The first settled frame's score is kept, whatever falls later.
    static constexpr DemolitionRules kRules{3, true};
};

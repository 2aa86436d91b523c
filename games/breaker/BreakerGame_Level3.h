#pragma once
#include "games/breaker/BreakerGame.h"

// Two stacks of blocks on a plank balanced over a ball, beside bouncy rubber plates.
class BreakerGame_Level3 : public BreakerGame {
public:
    BreakerGame_Level3();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    static inline int nextBodyId = 0;
    static inline int wreckingBallId = 0;
    // The score follows blocks that fall after the board appeared.
    static constexpr DemolitionRules kRules{6, false};
};

#pragma once
#include "games/breaker/BreakerGame.h"

// A frame of pillars and beams holding balls, topped by a heavy block.
class BreakerGame_Level2 : public BreakerGame {
public:
    BreakerGame_Level2();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    static inline int nextBodyId = 0;
    static inline int wreckingBallId = 0;
    // The score follows blocks that fall after the board appeared.
    static constexpr DemolitionRules kRules{3, false};
};

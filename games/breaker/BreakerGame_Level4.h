#pragma once
#include "games/breaker/BreakerGame.h"

// A small brick stack under a wall, among rubber plates placed anew at every build.
class BreakerGame_Level4 : public BreakerGame {
public:
    BreakerGame_Level4();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    static inline int nextBodyId = 0;
    static inline int wreckingBallId = 0;
    // The score follows blocks that fall after the board appeared.
    static constexpr DemolitionRules kRules{8, false};
};

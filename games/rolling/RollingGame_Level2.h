#pragma once
#include "games/rolling/RollingGame.h"

// Level 2: a middle wall splits the screen; the rival on the left is tied by an
// invisible rod to a dummy ball on the player's side.
class RollingGame_Level2 : public RollingGame {
public:
    explicit RollingGame_Level2(int formId);

    static const rolling::StageLayout kLayout;
    static constexpr int kDummyIndex = 16;
    // The rod's length: the two tied balls' starting distance.
    static constexpr int kRodLength = 500;

    int dummyBallId = 0;

protected:
    void AfterBuild(PhysicsWorld& world) override;
};

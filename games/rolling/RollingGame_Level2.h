#pragma once
#include "games/rolling/RollingGame.h"

// The "rod" stages: the rival is tied by an invisible rod to a dummy ball, at their
// starting distance (level 2: a middle wall splits the screen, the dummy on the
// player's side).
class RollingGame_Level2 : public RollingGame {
public:
    RollingGame_Level2(int formId, const level_file::Level& level);

    int dummyBallId = 0;

protected:
    void AfterBuild(PhysicsWorld& world) override;
};

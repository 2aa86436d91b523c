#pragma once
#include "games/rolling/RollingGame.h"

// The "seesaw" stages: a plank turning freely about a fixed pivot at its centre
// (level 3: a long see-saw, the heavy player dropping onto one arm and the light
// rival onto the other).
class RollingGame_Level3 : public RollingGame {
public:
    RollingGame_Level3(int formId, const level_file::Level& level);

    int plankId = 0;
    int axisId = 0;

protected:
    void AfterBuild(PhysicsWorld& world) override;
};

#pragma once
#include "games/rolling/RollingGame.h"

// Level 3: a long see-saw turning freely about a fixed pivot, with the heavy
// player dropping onto one arm and the light rival onto the other.
class RollingGame_Level3 : public RollingGame {
public:
    explicit RollingGame_Level3(int formId);

    static const rolling::StageLayout kLayout;
    static constexpr int kAxisIndex = 6;
    static constexpr int kPlankIndex = 7;

    int plankId = 0;
    int axisId = 0;

protected:
    void AfterBuild(PhysicsWorld& world) override;
};

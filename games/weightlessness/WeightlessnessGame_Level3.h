#pragma once
#include "games/weightlessness/WeightlessnessGame.h"

// The "bar-and-trap" levels: a bar turns on a hinge about the attracting ball that is
// its pivot; the way out is to the right, past a trap that is driven down while the
// block is right of the inner wall (level 3: a long bar, a gap in the inner wall).
class WeightlessnessGame_Level3 : public WeightlessnessGame {
public:
    WeightlessnessGame_Level3(int formId, const level_file::Level& level);

    int axisId = 0;   // the pivot
    int barId = 0;
    int trapId = 0;

protected:
    void AfterBody(PhysicsWorld& world, int index, int id) override;
    void LevelFrame(PhysicsWorld& world) override;
};

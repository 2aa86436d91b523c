#pragma once
#include <vector>

#include "games/weightlessness/WeightlessnessGame.h"

// The "sun" levels: the attracting balls pull the "drifter" bodies as well as the
// block (level 4: a huge sun in the lower left, three small bodies, the left side open).
class WeightlessnessGame_Level4 : public WeightlessnessGame {
public:
    WeightlessnessGame_Level4(int formId, const level_file::Level& level);

    std::vector<int> smallBodyIds;  // the drifters, in the file's order

protected:
    void BuildLevel(PhysicsWorld& world) override;
    void LevelFrame(PhysicsWorld& world) override;
};

#pragma once
#include <vector>

#include "games/weightlessness/WeightlessnessGame.h"

// A walled field with a gap at the upper left; five balls pull the block toward themselves.
class WeightlessnessGame_Level2 : public WeightlessnessGame {
public:
    explicit WeightlessnessGame_Level2(int formId);

    std::vector<CircleShape> attractorShapes;  // the five attracting balls, in creation order

protected:
    void BuildLevel(PhysicsWorld& world) override;
    void LevelFrame(PhysicsWorld& world) override;
};

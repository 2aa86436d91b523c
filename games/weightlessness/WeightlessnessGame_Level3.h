#pragma once
#include <vector>

#include "games/weightlessness/WeightlessnessGame.h"

// A long bar turns about an attracting ball on the left; the way out is a gap in an
// inner wall and then the open right side, past a trap that drops while the block is near.
class WeightlessnessGame_Level3 : public WeightlessnessGame {
public:
    explicit WeightlessnessGame_Level3(int formId);

    int axisId = 0;   // the centre attracting ball, the bar's pivot
    int barId = 0;
    int trapId = 0;
    std::vector<CircleShape> attractorShapes;  // the three attracting balls, in creation order

protected:
    void BuildLevel(PhysicsWorld& world) override;
    void LevelFrame(PhysicsWorld& world) override;
};

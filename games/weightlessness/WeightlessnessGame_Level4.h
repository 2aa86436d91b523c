#pragma once
#include <array>

#include "games/weightlessness/WeightlessnessGame.h"

// A huge sun in the lower left pulls the block and three small bodies; the left side is open.
class WeightlessnessGame_Level4 : public WeightlessnessGame {
public:
    explicit WeightlessnessGame_Level4(int formId);

    CircleShape sunShape;
    std::array<int, 3> smallBodyIds{};

protected:
    void BuildLevel(PhysicsWorld& world) override;
    void LevelFrame(PhysicsWorld& world) override;
};

#pragma once
#include "games/weightlessness/WeightlessnessGame.h"

// The "pulls" levels: the attracting balls pull the block toward themselves, and an
// escaped block is driven on out through the gap at the upper left (level 2: a
// walled field, five balls).
class WeightlessnessGame_Level2 : public WeightlessnessGame {
public:
    WeightlessnessGame_Level2(int formId, const level_file::Level& level);

protected:
    void LevelFrame(PhysicsWorld& world) override;
};

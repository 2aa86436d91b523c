#pragma once
#include "games/weightlessness/WeightlessnessGame.h"
#include "games/shared/Tutorial.h"

// Pages of text over a closed box in which the block can be pushed about; nothing
// is lost by touching the walls. Page 2 is turned by an arrow key, the others by Space.
class WeightlessnessGame_Tutorial : public TutorialScreen<WeightlessnessGame> {
public:
    WeightlessnessGame_Tutorial();
    int Update(PhysicsWorld& world, const InputRecord& input) override;

    // The thrust works while this is set: from page 2 to the first frame of page 7.
    bool controlsEnabled = false;

    static constexpr int kControlsPage = 2;
    static constexpr int kLastTextPage = 7;
    static constexpr int kLeavingPage = 8;
};

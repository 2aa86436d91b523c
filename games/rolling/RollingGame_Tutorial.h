#pragma once
#include "games/rolling/RollingGame.h"
#include "games/shared/Tutorial.h"

// The rolling tutorial: pages of text over a small closed practice scene in which
// the controls can be tried on some of the pages. Space turns the pages.
class RollingGame_Tutorial : public TutorialScreen<RollingGame> {
public:
    RollingGame_Tutorial();
    int Update(PhysicsWorld& world, const InputRecord& input) override;

    static const rolling::StageLayout kLayout;
    // The page after the last one: shown for one frame as the blind, then the level-select.
    static constexpr int kExitPage = 6;
    static constexpr int kFirstPlayablePage = 2;
    static constexpr int kFirstLockedPage = 5;

    // One flag for the whole class: the practice controls work while it is set.
    bool controlsEnabled = false;
};

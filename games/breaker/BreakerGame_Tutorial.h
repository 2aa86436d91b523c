#pragma once
#include "games/breaker/BreakerGame.h"
#include "games/shared/Tutorial.h"

// Seven pages of text walking the player through one throw of the wrecking ball
// at a wall of bricks; nothing is scored.
class BreakerGame_Tutorial : public TutorialScreen<BreakerGame> {
public:
    BreakerGame_Tutorial();
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    // The practice ball is always the last of the scene's bodies.
    static constexpr int kBallId = 61;
    // On the aiming page the cursor has to come this close before the throw is offered.
    static constexpr float kApproachReach = 100.0f;
    // The page after the last one: leaving for the level-select.
    static constexpr int kLeavingStep = 7;

protected:
    // The aim line on the throwing page, once the cursor is within reach.
    void DrawOverPage() override;
};

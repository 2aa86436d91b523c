#pragma once
#include "app/WindowForm.h"
#include "games/rolling/RollingGame.h"
#include "physics/PhysicsWorld.h"

// The "versus" stages: a heavy rival that the game steers toward the player (the
// versus stage: a closed floor and ceiling with open sides above half-elastic bumpers).
class RollingGame_VS : public RollingGame {
public:
    RollingGame_VS(int formId, const level_file::Level& level);

    // Steering: a torque toward the player, clockwise (positive) when the player is
    // to the right, anticlockwise when level or to the left. From afar the rival
    // closes in at a moderate pace, so it does not overshoot and hurl itself out over
    // a bumper (a player who only waits must not win); within kNearDistance it
    // pushes hard, so the player has to dodge or jump to stay on.
    static constexpr int kNearDistance = 100;
    static constexpr float kNearTorque = 4.0f;
    static constexpr float kFarTorque = 2.8f;
    static float RivalTorque(int rivalX, int playerX);

    // A bout lasts at most this long: the rival can pin the player against a bumper,
    // where neither ball can move the other, and a bout must still end. A rival still
    // on the screen when the time is up has held the ring: the player is out.
    static constexpr int kBoutFrames = 60 * 60;

    // Both balls' positions as read at the start of this frame.
    PixelPoint rivalPosition;
    PixelPoint playerPosition;
    // Undecided frames of this bout so far.
    int boutFrames = 0;

protected:
    void AfterBuild(PhysicsWorld& world) override;
    void BeforeControls(PhysicsWorld& world) override;
    void AfterControls(PhysicsWorld& world) override;
};

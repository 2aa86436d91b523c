#pragma once
#include "games/breaker/BreakerGame.h"

// The demolition game's level-select: the title board drops into a walled box
// while the key choices are listed.
class BreakerGame_Menu : public BreakerGame {
public:
    BreakerGame_Menu();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    // The four bodies always take ids 0 to 3.
    static constexpr int kBodyCount = 4;

private:
    // What the last Update returned, so that Draw knows when to play the blind.
    int lastResult = FORM_STAY;
};

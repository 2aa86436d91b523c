#pragma once
#include "games/weightlessness/WeightlessnessGame.h"

// The level-select: switches gravity off for the whole family on entry and back
// on toward the main menu; the title box floats and bounces about behind the key help.
class WeightlessnessGame_Menu : public WeightlessnessGame {
public:
    WeightlessnessGame_Menu();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;

    static inline int nextBodyId = 0;

private:
    bool leavingForMainMenu = false;  // this frame's Update chose the main menu
};

#pragma once
#include "app/WindowForm.h"

// Not built yet: shows its own name until the real screen lands.
class RollingGame_Level3 : public WindowForm {
public:
    RollingGame_Level3();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;
    void LoadResources() override;
};

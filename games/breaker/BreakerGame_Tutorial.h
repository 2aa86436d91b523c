#pragma once
#include "app/WindowForm.h"

// Not built yet: shows its own name until the real screen lands.
class BreakerGame_Tutorial : public WindowForm {
public:
    BreakerGame_Tutorial();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;
    void LoadResources() override;
};

#pragma once
#include "app/WindowForm.h"

// Not built yet: shows its own name until the real screen lands.
class WeightlessnessGame_Level4 : public WindowForm {
public:
    WeightlessnessGame_Level4();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;
    void LoadResources() override;
};

#pragma once
#include "app/WindowForm.h"

// Not built yet: shows its own name until the real screen lands.
class OpeningDemoForm : public WindowForm {
public:
    OpeningDemoForm();
    int Update(PhysicsWorld& world, KeyState keys) override;
    void Draw(PhysicsWorld& world, KeyState keys, Wiper& transition) override;
    void LoadResources() override;
};

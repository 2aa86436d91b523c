#pragma once
// The first screen: blocks and balls rain onto an invisible floor, the title board
// is thrown onto the pile, and Enter leads to the main menu through the blind.
#include <array>

#include "app/WindowForm.h"

class OpeningDemoForm : public WindowForm {
public:
    OpeningDemoForm();
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;
    void LoadResources() override;

    // Frame at which the title board drops and after which the prompt shows.
    bool leavingForMainMenu = false;  // this pass's Update chose the main menu
    static constexpr int kTitleFrame = 300;
    static constexpr int kPromptAfterFrame = 400;

    // Pictures, in the order the drop schedule indexes them: block1..block6, then the title.
    std::array<int, 7> pictures{-1, -1, -1, -1, -1, -1, -1};
    SoundClip fanfare;

    // The demo's own body counter; it is never reset (the demo runs once).
    int nextBodyId = 0;

private:
    void SpawnScheduled(PhysicsWorld& world);
};

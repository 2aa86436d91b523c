#pragma once
// The application: owns the keys, the physics world, the transition and the 21
// screens, and runs the frame loop.
#include <array>
#include <memory>

#include "app/KeyState.h"
#include "app/Transition.h"
#include "app/WindowForm.h"
#include "physics/PhysicsWorld.h"

class GameApp {
public:
    GameApp();
    ~GameApp();

    // Start-up, frame loop, shut-down. 0 after a normal end, -1 if the kit failed to start.
    int Run();

    // The pieces of Run, so that a test can drive the loop frame by frame.
    int Start();       // OpenWindow, then LoadScreens; -1 if the kit failed to start
    int OpenWindow();  // the kit up and the loading line shown in the window; -1 on failure
    void LoadScreens();  // every form loads its pictures and sounds; the opening demo is current
    bool RunFrame();   // one pass of the loop; false when it should end (nothing was run)
    void Finish();     // shuts the kit down

    PhysicsWorld& Physics() { return *physics; }
    LateralBlind& Transition() { return transition; }
    WindowForm& Form(int formId) { return *forms.at(formId - 1); }
    WindowForm& CurrentForm() { return *currentForm; }
    int CurrentFormId() const { return currentForm->formId; }
    const KeyState& Keys() const { return keys; }
    long FrameNumber() const { return frames; }

    // Test seam: makes this form current as a switch at the end of a frame would,
    // mouse sample included.
    void SwitchTo(int formId) {
        currentForm = forms.at(formId - 1).get();
        currentForm->UpdateMouse();
    }

private:
    KeyState keys;
    std::unique_ptr<PhysicsWorld> physics;
    LateralBlind transition;
    WindowForm* currentForm = nullptr;
    std::array<std::unique_ptr<WindowForm>, kFormCount> forms;
    int sharedCaptureImage = -1;
    long frames = 0;
};

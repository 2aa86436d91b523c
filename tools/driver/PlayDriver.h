#pragma once
// Plays the real GameApp frame by frame: no pacing, input injected through the
// kit's event path. Tests, the soak and the benchmarks drive the game with it;
// run it under SDL's offscreen video and dummy audio drivers to stay headless.
#include <cstdint>

#include "app/GameApp.h"
#include "kit/Kit.h"
#include "kit/KitTesting.h"

class PlayDriver {
public:
    explicit PlayDriver(std::uint32_t seed = 12345);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    bool Started() const { return running; }

    GameApp& App() { return *app; }
    PhysicsWorld& World() { return app->Physics(); }
    int Current() const { return app->CurrentFormId(); }
    template <class T>
    T& FormAs(int formId) { return static_cast<T&>(app->Form(formId)); }

    // Runs n frames; returns false if the loop ended (Esc or quit).
    bool Frames(int n = 1);
    // Makes a form current directly (skipping the screens before it).
    void GoTo(int formId) { app->SwitchTo(formId); }

    void Press(int keyCode) { kit_test::PressKey(keyCode); }
    void Release(int keyCode) { kit_test::ReleaseKey(keyCode); }
    // Press, run holdFrames frames, release, run one more frame.
    void Tap(int keyCode, int holdFrames = 1);
    void MoveMouse(int x, int y) { kit_test::MoveMouse(x, y); }
    // Moves there, presses, runs holdFrames frames, releases, runs one frame.
    // The form sees the click in the frame after the press was sampled.
    void Click(int x, int y, int button = MOUSE_LEFT, int holdFrames = 2);
    void PressMouse(int button) { kit_test::PressMouseButton(button); }
    void ReleaseMouse(int button) { kit_test::ReleaseMouseButton(button); }

    // Bodies in the world besides the ground body.
    int BodiesBesidesGround() const;

private:
    GameApp* app = nullptr;
    bool running = false;
};

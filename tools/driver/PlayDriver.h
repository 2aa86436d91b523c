#pragma once
// Drives the real GameApp frame loop headless: offscreen video, dummy audio,
// no pacing, input injected through the kit's event path.
#include <cstdint>

#include "app/GameApp.h"
#include "kit/Kit.h"
#include "kit/KitTesting.h"

class GameHarness {
public:
    explicit GameHarness(std::uint32_t seed = 12345);
    ~GameHarness();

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

/*
 * Owns one GameApp from construction to destruction and advances it frame by frame, with input
 * injected between frames.
 */
#include "tools/driver/PlayDriver.h"

#include "screens/ScreenTable.h"

PlayDriver::PlayDriver(std::uint32_t seed) {
    kit_test::SetPacing(false);
    app = new GameApp(MakeScreens());
    app->SetSeed(seed);
    running = app->Start() == 0;
}

PlayDriver::~PlayDriver() {
    // running keeps the result of Start, so Finish is skipped only after a failed start, not after
    // the loop has ended.
    if (running) app->Finish();
    delete app;
}

bool PlayDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!running || !app->RunFrame()) return false;
    }
    return true;
}

void PlayDriver::Tap(int keyCode, int holdFrames) {
    Press(keyCode);
    Frames(holdFrames);
    Release(keyCode);
    // One frame with the key up, so that a following Tap is a separate press.
    Frames(1);
}

void PlayDriver::Click(int x, int y, int button, int holdFrames) {
    MoveMouse(x, y);
    PressMouse(button);
    Frames(holdFrames);
    ReleaseMouse(button);
    Frames(1);
}

int PlayDriver::BodiesBesidesGround() const { return app->Physics().BodyCount() - 1; }

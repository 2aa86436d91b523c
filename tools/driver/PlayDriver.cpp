#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

GameHarness::GameHarness(std::uint32_t seed) {
    kit_test::SetPacing(false);
    kit_test::SeedRandom(seed);
    app = new GameApp();
    running = app->Start() == 0;
    EXPECT_TRUE(running) << "kit failed to start: " << KitError();
}

GameHarness::~GameHarness() {
    if (running) app->Finish();
    delete app;
}

bool GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!running || !app->RunFrame()) return false;
    }
    return true;
}

void GameHarness::Tap(int keyCode, int holdFrames) {
    Press(keyCode);
    Frames(holdFrames);
    Release(keyCode);
    Frames(1);
}

void GameHarness::Click(int x, int y, int button, int holdFrames) {
    MoveMouse(x, y);
    PressMouse(button);
    Frames(holdFrames);
    ReleaseMouse(button);
    Frames(1);
}

int GameHarness::BodiesBesidesGround() const { return app->Physics().BodyCount() - 1; }

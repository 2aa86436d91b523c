// Tests run headless: SDL's offscreen video and dummy audio unless told otherwise,
// and with the game's settings and progress in a temporary folder, never a home.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/driver/ScratchSaveFolder.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UseScratchSaveFolder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

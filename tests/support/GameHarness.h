#pragma once
// The play driver for tests: the real GameApp, headless, with a failed start
// reported as a test failure.
#include <gtest/gtest.h>

#include "tools/driver/PlayDriver.h"

class GameHarness : public PlayDriver {
public:
    explicit GameHarness(std::uint32_t seed = 12345) : PlayDriver(seed) {
        EXPECT_TRUE(Started()) << "kit failed to start: " << KitError();
    }
};

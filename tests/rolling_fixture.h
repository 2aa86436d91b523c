#pragma once
// Shared pieces of the rolling game's headless scenarios.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "app/Sound.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/GameHarness.h"

namespace rolling_test {

constexpr const char* kClearSoundPath = "sound\\b_029.mp3";
constexpr const char* kOutSoundPath = "sound\\b_074.mp3";
constexpr const char* kMusicPath = "sound\\game2\\lo_040.mp3";

inline int SoundStarts(const char* path) { return audio_test::State(path).starts; }

inline BodySnapshot Body(GameHarness& h, int id) {
    BodySnapshot s;
    EXPECT_TRUE(h.World().GetBodySnapshot(id, &s)) << "no body with id " << id;
    return s;
}

// Mass of a ball of the given pixel radius at 300 pixels to the metre.
inline float BallMass(float density, float radiusPx = 30) {
    const float r = radiusPx / 300.0f;
    return density * std::numbers::pi_v<float> * r * r;
}
inline float BoxMass(float density, float wPx, float hPx) {
    return density * (wPx / 300.0f) * (hPx / 300.0f);
}

// Runs `frames` frames, calling input(i) before frame i, and counts the frames after
// which the watched quantity of body `id` jumped by more than `minJump` (a negative
// minJump counts drops). A push acts in the step after the Update that made it, so
// the jump shows one frame after the key press is sampled.
inline int CountKicks(GameHarness& h, int id, int frames, const std::function<void(int)>& input,
                      float BodySnapshot::*quantity, float minJump) {
    float previous = Body(h, id).*quantity;
    int kicks = 0;
    for (int i = 0; i < frames; ++i) {
        input(i);
        h.Frames(1);
        const float now = Body(h, id).*quantity;
        const float delta = now - previous;
        if (minJump > 0 ? delta > minJump : delta < minJump) ++kicks;
        previous = now;
    }
    return kicks;
}

// Presses the key before frame `at` and releases it before frame `at + hold`.
inline std::function<void(int)> HoldKey(GameHarness& h, int keyCode, int at, int hold) {
    return [&h, keyCode, at, hold](int i) {
        if (i == at) h.Press(keyCode);
        if (i == at + hold) h.Release(keyCode);
    };
}

// `count` taps from frame 0, one every `period` frames, each down for one frame.
inline std::function<void(int)> TapKey(GameHarness& h, int keyCode, int count, int period) {
    return [&h, keyCode, count, period](int i) {
        if (i >= count * period) return;
        if (i % period == 0) h.Press(keyCode);
        if (i % period == 1) h.Release(keyCode);
    };
}

// A one-step push that carries the body about `dxPx` pixels sideways in the next step.
inline void ShoveSideways(GameHarness& h, int id, float dxPx) {
    const float mass = Body(h, id).mass;
    const float velocity = dxPx / 300.0f * 60.0f;      // metres per second
    h.World().PushBody(id, velocity * mass * 60.0f, 0.0f, 0.0f);
}

}  // namespace rolling_test

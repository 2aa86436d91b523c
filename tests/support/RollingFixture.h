#pragma once
// Shared pieces of the rolling game's headless scenarios.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/Sound.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/GameHarness.h"

namespace rolling_test {

constexpr const char* kClearSoundPath = "sound\\b_029.mp3";
constexpr const char* kOutSoundPath = "sound\\b_074.mp3";
constexpr const char* kMusicPath = "sound\\game2\\lo_040.mp3";

inline int SoundStarts(const char* path) { return audio_test::State(path).starts; }

// The player's and the rivals' balls are all 30 pixels in radius.
constexpr float kBallRadius = 30;

// Runs `frames` frames, calling input(i) before frame i, and counts the frames after
// which the watched quantity of body `id` jumped by more than `minJump` (a negative
// minJump counts drops). A push acts in the step after the Update that made it, so
// the jump shows one frame after the key press is sampled.
inline int CountKicks(GameHarness& h, int id, int frames, const std::function<void(int)>& input,
                      float BodySnapshot::*quantity, float minJump) {
    float previous = h.Body(id).*quantity;
    int kicks = 0;
    for (int i = 0; i < frames; ++i) {
        input(i);
        h.Frames(1);
        const float now = h.Body(id).*quantity;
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
    const float mass = h.Body(id).mass;
    const float velocity = dxPx / 300.0f * 60.0f;      // metres per second
    h.World().PushBody(id, velocity * mass * 60.0f, 0.0f, 0.0f);
}

}  // namespace rolling_test

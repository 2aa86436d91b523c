#pragma once
// A player with a person's limits rather than a script's: it sees each frame a
// reaction time after it was drawn (0.2 s), changes what it holds at most once a
// beat (0.1 s), so every key stays down a whole number of beats, and its mouse or
// finger lands up to 8 pixels from where it aims. Its timing and aim carry seeded
// noise, so that ten seeds are ten different people.
//
// The game speed: a slower game keeps one world step a pass and shows the passes
// more slowly. A person's reaction and beat last as long in real time as ever, so
// at 50 % they span half as many passes.
//
// It plays by the keyboard, by the on-screen buttons (touch) or by a pad, through
// the same event paths as those devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kit/KitLoop.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScriptedPlayer.h"

namespace person {

// A person's times in real seconds, and what they come to in passes at a game speed.
struct Pace {
    int percent = 100;  // game speed: 100, 75 or 50
    static constexpr int kReactPassesAtFullSpeed = 12;  // 0.2 s
    static constexpr int kBeatPassesAtFullSpeed = 6;    // 0.1 s
    int ReactPasses() const { return std::max(1, kReactPassesAtFullSpeed * percent / 100); }
    int BeatPasses() const { return std::max(1, kBeatPassesAtFullSpeed * percent / 100); }
    // Real seconds as passes at this speed.
    int Passes(float seconds) const { return static_cast<int>(std::lround(seconds * 60.0f * percent / 100.0f)); }
};

enum class Device { Keys, Touch, Pad };

inline const char* DeviceName(Device d) {
    switch (d) {
        case Device::Keys: return "keys";
        case Device::Touch: return "touch";
        case Device::Pad: return "pad";
    }
    return "?";
}

// The seeded noise of one person.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : rng(seed * 2654435761u + 17u) {}
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    // A point within r pixels of the origin, anywhere in the disc.
    void InDisc(float r, float* dx, float* dy) {
        const float angle = Uniform(0.0f, 6.2831853f);
        const float dist = r * std::sqrt(Uniform(0.0f, 1.0f));
        *dx = dist * std::cos(angle);
        *dy = dist * std::sin(angle);
    }

private:
    std::mt19937 rng;
};

// The most a landed pointer may miss its aim by, in screen pixels.
constexpr float kAimSpread = 8.0f;

// The pad's d-pad for the arrow keys; the level-selects read its four directions
// clockwise from Up as F1 to F4.
inline bool PadInputFor(int key, kit_test::PadInput* input) {
    using kit_test::PadInput;
    switch (key) {
        case KEY_UP: case KEY_F1: *input = PadInput::Up; return true;
        case KEY_RIGHT: case KEY_F2: *input = PadInput::Right; return true;
        case KEY_DOWN: case KEY_F3: *input = PadInput::Down; return true;
        case KEY_LEFT: case KEY_F4: *input = PadInput::Left; return true;
        case KEY_RETURN: *input = PadInput::A; return true;
        case KEY_BACK: *input = PadInput::B; return true;
        default: return false;
    }
}

// The person's fingers on one device: the game's keys held and let go through it.
class Fingers {
public:
    Fingers(GameHarness& harness, Device device) : h(harness), device(device) {
        if (device == Device::Pad) {
            pad = kit_test::PlugPad();
            EXPECT_GT(pad, 0) << "SDL made no virtual pad";
            // The kit opens the pad as it handles the window's events. No pass runs
            // here: a pass would start the opening demo's bodies, and a test that then
            // jumps to a screen would play among them.
            PumpMessages();
            EXPECT_EQ(kit_test::OpenPads(), 1);
        }
    }
    ~Fingers() {
        LetGoOfAll();
        if (pad > 0) kit_test::UnplugPad(pad);
    }
    Fingers(const Fingers&) = delete;
    Fingers& operator=(const Fingers&) = delete;

    Device Kind() const { return device; }
    int Pad() const { return pad; }

    // Touches the screen once where nothing answers, so that the on-screen buttons show.
    void WakeTouch(int screenX, int screenY) {
        const kit_test::WindowPoint at = kit_test::WindowPointOf(screenX, screenY);
        kit_test::TouchDown(kWakeFinger, at.x, at.y);
        h.Frames(1);
        kit_test::TouchUp(kWakeFinger, at.x, at.y);
        h.Frames(2);
    }

    // Holds the key down (true) or lets go of it. False when the device has no way to
    // press it here (no such on-screen button, no pad mapping).
    bool Set(int key, bool down) {
        const bool isDown = std::find(held.begin(), held.end(), key) != held.end();
        if (down == isDown) return true;
        if (device == Device::Touch && IsArrow(key) && ArrowPad()) {
            // A screen with the steering pad: one finger on it, toward the arrows held.
            if (down) held.push_back(key);
            else std::erase(held, key);
            SteerPad(*ArrowPad());
            return true;
        }
        if (!Send(key, down)) return false;
        if (down) held.push_back(key);
        else std::erase(held, key);
        return true;
    }
    // Holds exactly these keys.
    bool HoldOnly(const std::vector<int>& keys) {
        bool ok = true;
        for (int key : std::vector<int>(held))
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) ok &= Set(key, false);
        for (int key : keys) ok &= Set(key, true);
        return ok;
    }
    void LetGoOfAll() { HoldOnly({}); }
    // Holds the key until the screen changes, as a level-select wants, and lets go.
    ::testing::AssertionResult HoldUntilScreen(int key, int formId) {
        if (!Set(key, true)) return ::testing::AssertionFailure() << "no way to press " << key << " by " << DeviceName(device);
        const bool reached = h.ReachScreen(formId, 30);
        Set(key, false);
        h.Frames(1);
        if (!reached) return ::testing::AssertionFailure() << "still on " << h.Current() << ", not " << formId;
        return ::testing::AssertionSuccess();
    }

private:
    static constexpr int kWakeFinger = 9;
    static constexpr int kPadFinger = 8;
    static constexpr int kPadReach = 30;  // window pixels from the pad's middle, well inside it
    static bool IsArrow(int key) { return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT; }
    bool Holds(int key) const { return std::find(held.begin(), held.end(), key) != held.end(); }
    std::optional<kit_test::TouchButton> ArrowPad() const {
        for (const kit_test::TouchButton& b : kit_test::TouchButtons())
            if (b.action == kArrowPad) return b;
        return std::nullopt;
    }
    // Puts the pad finger where the held arrows point (down on the pad first, then
    // sliding), or lifts it when no arrow is held.
    void SteerPad(const kit_test::TouchButton& pad) {
        const int dx = Holds(KEY_RIGHT) - Holds(KEY_LEFT), dy = Holds(KEY_DOWN) - Holds(KEY_UP);
        const int x = pad.centre.x + dx * kPadReach, y = pad.centre.y + dy * kPadReach;
        if (dx == 0 && dy == 0) {
            if (padDown) kit_test::TouchUp(kPadFinger, padX, padY);
            padDown = false;
            return;
        }
        padDown ? kit_test::TouchMove(kPadFinger, x, y) : kit_test::TouchDown(kPadFinger, x, y);
        padDown = true;
        padX = x;
        padY = y;
    }
    bool Send(int key, bool down) {
        switch (device) {
            case Device::Keys:
                down ? h.Press(key) : h.Release(key);
                return true;
            case Device::Pad: {
                kit_test::PadInput input;
                if (!PadInputFor(key, &input)) return false;
                kit_test::SetPadInput(pad, input, down);
                return true;
            }
            case Device::Touch: {
                // One finger per button, so that two buttons can be held at once.
                for (const kit_test::TouchButton& b : kit_test::TouchButtons()) {
                    if (b.action != key) continue;
                    const int finger = 20 + (key & 0xff);
                    down ? kit_test::TouchDown(finger, b.centre.x, b.centre.y)
                         : kit_test::TouchUp(finger, b.centre.x, b.centre.y);
                    return true;
                }
                return false;
            }
        }
        return false;
    }

    GameHarness& h;
    Device device;
    int pad = -1;
    std::vector<int> held;
    bool padDown = false;
    int padX = 0, padY = 0;
};

// What a person plays by: called with what they see, a reaction time late.
class Plan {
public:
    virtual ~Plan() = default;
    // Every pass: the frame the person sees now (drawn a reaction time ago), to follow
    // how things move.
    virtual void Watch(const DrawnFrame& seen) = 0;
    // Once a beat: the keys to hold until the next beat.
    virtual std::vector<int> Decide(Noise& noise) = 0;
};

// Plays one attempt with a person's limits: every pass the plan watches the frame
// drawn a reaction time before; once a beat (after the first sight, with a seeded
// start within the beat and now and then a beat of hesitation) it chooses what to
// hold. Stops when the plate decides, or after maxPasses.
class Person {
public:
    Person(GameHarness& harness, Fingers& fingers, Pace pace, std::uint32_t seed)
        : h(harness), fingers(fingers), pace(pace), noise(seed) {}

    Noise& Rng() { return noise; }
    Pace GetPace() const { return pace; }

    scripted::Outcome Play(Plan& plan, int maxPasses,
                           const std::function<bool(const DrawnFrame&, scripted::Outcome*)>& finished =
                               scripted::PlateDecides) {
        scripted::Outcome outcome;
        std::deque<DrawnFrame> drawn;  // the newest last
        const int react = pace.ReactPasses(), beat = pace.BeatPasses();
        const int firstDecision = react + noise.Between(0, beat - 1);
        std::vector<int> holding;
        for (int pass = 0; pass < maxPasses; ++pass) {
            if (static_cast<int>(drawn.size()) > react) {
                plan.Watch(drawn.front());
                drawn.pop_front();
            }
            if (pass >= firstDecision && (pass - firstDecision) % beat == 0 && !noise.Chance(kHesitation)) {
                holding = plan.Decide(noise);
                fingers.HoldOnly(holding);
            }
            drawn.push_back(DrawFrames(h, 1));
            outcome.frames = pass + 1;
            if (finished(drawn.back(), &outcome)) break;
        }
        fingers.LetGoOfAll();
        return outcome;
    }

private:
    static constexpr float kHesitation = 0.1f;  // a beat now and then in which the hands do not change

    GameHarness& h;
    Fingers& fingers;
    Pace pace;
    Noise noise;
};

// Wins of one level at each speed, printed one line a level, and the shares a person
// must reach: 1 try in 5 at full speed, 1 in 2 at the slowest.
struct Wins {
    int won = 0, played = 0;
};
inline bool EnoughAt(int percent, Wins w) {
    return percent >= 100 ? w.won * 5 >= w.played : w.won * 2 >= w.played;
}
inline std::vector<std::pair<int, Wins>> Speeds(bool bothSpeeds, Wins full, Wins half) {
    if (bothSpeeds) return {{100, full}, {50, half}};
    return {{100, full}};
}
inline std::string Line(const std::string& level, Device device, const std::vector<std::pair<int, Wins>>& bySpeed) {
    std::string line = "person " + level + " (" + DeviceName(device) + "):";
    for (size_t i = 0; i < bySpeed.size(); ++i)
        line += std::string(i ? "," : "") + " " + std::to_string(bySpeed[i].first) + "% " +
                std::to_string(bySpeed[i].second.won) + "/" + std::to_string(bySpeed[i].second.played);
    return line;
}

}  // namespace person

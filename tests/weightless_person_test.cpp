// Every weightlessness level cleared by a player with a person's limits (PersonPlayer.h):
// it sees the block a fifth of a second late, changes the arrows it holds ten times
// a second at most, and flies the plan of the tutorial: push the block with the
// arrows, keep clear of everything, leave by the open side. Ten people a level, each
// with their own timing and a route a few pixels off the next one's: by the keys and
// by the pad's d-pad at full and at half speed, by the on-screen arrows at full speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/PersonPlayer.h"
#include "tests/support/WeightlessFixture.h"

namespace {

using person::Device;
using person::Pace;
using scripted::SeenBody;

const char* const kBlock = "picture\\game3\\プレイヤ.bmp";
const char* const kBar = "picture\\game3\\3\\バ\uFF0D.bmp";

struct Waypoint {
    float x, y;
    float speed;             // the most the player lets the block go, pixels a pass
    float within = 15;       // close enough to go on to the next
    float barPastRad = -1;   // wait here until level 3's bar has turned this far
};

// Flies from waypoint to waypoint. Seeing the block late, a person leads it: they
// judge where it is now from where it was, how it moved and what their own hands have
// done since (the feel of how much a beat of an arrow adds, learnt from the block's
// answer to their first pushes). Each beat they hold the arrows that bring its speed
// toward one that shrinks as it nears the waypoint.
class RoutePlan : public person::Plan {
public:
    RoutePlan(std::vector<Waypoint> route, Pace pace, person::Noise& noise)
        : route(std::move(route)), react(pace.ReactPasses()), beat(pace.BeatPasses()) {
        // A person's line is never quite the planned one, nor their pace.
        for (Waypoint& w : this->route) {
            float dx, dy;
            noise.InDisc(person::kAimSpread, &dx, &dy);
            w.x += dx;
            w.y += dy;
            w.speed *= noise.Uniform(0.85f, 1.1f);
        }
    }

    void Watch(const DrawnFrame& seen) override {
        const float oldVx = block.vx, oldVy = block.vy;
        const bool wasSeen = block.seen;
        if (block.Read(seen, kBlock)) {
            // The eye judges speed over a tenth of a second, not from one frame's whole pixels.
            track.push_back({block.x, block.y});
            if (track.size() > kSpeedSpan + 1) track.erase(track.begin());
            const float span = static_cast<float>(track.size() - 1);
            block.vx = span > 0 ? (track.back().x - track.front().x) / span : 0;
            block.vy = span > 0 ? (track.back().y - track.front().y) / span : 0;
        }
        const auto bars = seen.PicturesOf(kBar);
        barAngle = bars.empty() ? -1.0 : bars.front().angle;
        // The frame seen now shows the push held a reaction time (and the eye's few
        // frames of averaging) ago: that is what the feel is learnt from.
        const size_t back = static_cast<size_t>(react) + kSpeedSpan / 2;
        if (wasSeen && pushes.size() > back) {
            const Push& p = pushes[pushes.size() - 1 - back];
            Learn(p.x, block.vx - oldVx);
            Learn(p.y, block.vy - oldVy);
            // What the arrows do not explain is a pull: felt as a drift, the recent more.
            driftX += kDriftMemory * (block.vx - oldVx - p.x * Feel() - driftX);
            driftY += kDriftMemory * (block.vy - oldVy - p.y * Feel() - driftY);
        }
        pushes.push_back(holding);
    }

    std::vector<int> Decide(person::Noise&) override {
        if (!block.seen) return {};
        // Where the block is by now and how fast, from what was seen and the pushes since.
        float x = block.x, y = block.y, vx = block.vx, vy = block.vy;
        for (size_t i = pushes.size() > static_cast<size_t>(react) ? pushes.size() - react : 0; i < pushes.size(); ++i) {
            vx += pushes[i].x * Feel() + driftX;
            vy += pushes[i].y * Feel() + driftY;
            x += vx;
            y += vy;
        }
        const Waypoint& w = route[next];
        const bool arrived = std::hypot(w.x - x, w.y - y) <= w.within;
        const bool barPast = w.barPastRad < 0 || barAngle >= w.barPastRad;
        if (arrived && barPast && next + 1 < route.size()) ++next;
        const Waypoint& to = route[next];
        const float wantX = std::clamp((to.x - x) * kGain, -to.speed, to.speed);
        const float wantY = std::clamp((to.y - y) * kGain, -to.speed, to.speed);
        // A beat of an arrow changes the speed by this much: hold one only when the
        // speed is off by more than half of it.
        const float step = Feel() * beat;
        const float drifted = static_cast<float>(beat) * 0.5f;
        holding = {Axis(wantX, vx + driftX * drifted, step), Axis(wantY, vy + driftY * drifted, step)};
        std::vector<int> keys;
        if (holding.x) keys.push_back(holding.x < 0 ? KEY_LEFT : KEY_RIGHT);
        if (holding.y) keys.push_back(holding.y < 0 ? KEY_UP : KEY_DOWN);
        return keys;
    }

private:
    struct Point {
        float x, y;
    };
    static constexpr size_t kSpeedSpan = 6;
    std::vector<Point> track;
    struct Push {
        int x = 0, y = 0;  // -1, 0 or 1 on each axis
    };
    static int Axis(float wanted, float velocity, float step) {
        if (velocity > wanted + step * 0.5f) return -1;
        if (velocity < wanted - step * 0.5f) return 1;
        return 0;
    }
    void Learn(int sign, float dv) {
        if (sign == 0) return;
        feelSum += dv * static_cast<float>(sign);
        ++feelCount;
    }
    // Speed added by one pass of an arrow, pixels a pass; a guess until enough was felt.
    float Feel() const { return feelCount < 12 ? kFirstGuess : std::max(0.02f, feelSum / static_cast<float>(feelCount)); }

    static constexpr float kGain = 0.04f;       // wanted speed per pixel still to go
    static constexpr float kFirstGuess = 0.1f;  // pixels a pass, each pass

    std::vector<Waypoint> route;
    int react, beat;
    SeenBody block;
    double barAngle = -1;
    size_t next = 0;
    Push holding;
    std::vector<Push> pushes;  // what was held at each pass seen so far
    static constexpr float kDriftMemory = 0.05f;
    float driftX = 0, driftY = 0;  // pixels a pass, each pass
    float feelSum = 0;
    int feelCount = 0;
};

struct LevelCase {
    const char* name;
    int key, form;
    int maxPasses;
    std::vector<Waypoint> route;
};

constexpr int kPeople = 10;

// Enters the level from the level-select by the device's own key for it.
void EnterLevel(GameHarness& h, person::Fingers& fingers, const LevelCase& level) {
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.Frames(1);
    if (fingers.Kind() == Device::Touch) fingers.WakeTouch(450, 300);  // the level-select ignores a tap
    ASSERT_TRUE(fingers.HoldUntilScreen(level.key, level.form));
}

person::Wins PlayAt(const LevelCase& level, Device device, int percent, std::string* log) {
    person::Wins wins;
    for (int seed = 1; seed <= kPeople; ++seed) {
        GameHarness h(static_cast<std::uint32_t>(seed));  // level 4 draws its bodies' angles from it
        person::Fingers fingers(h, device);
        EnterLevel(h, fingers, level);
        const Pace pace{percent};
        person::Person someone(h, fingers, pace, static_cast<std::uint32_t>(seed * 100 + percent));
        RoutePlan plan(level.route, pace, someone.Rng());
        const scripted::Outcome o = someone.Play(plan, level.maxPasses);
        ++wins.played;
        wins.won += o.won ? 1 : 0;
        *log += "  " + std::to_string(percent) + "%, person " + std::to_string(seed) + ": " +
                (o.word.empty() ? std::string("nothing decided") : o.word) + " after " + std::to_string(o.frames) +
                " passes\n";
    }
    return wins;
}

void PlayLevel(const LevelCase& level, Device device) {
    std::string log;
    const person::Wins full = PlayAt(level, device, 100, &log);
    // The slower speeds change only how many passes a person's reaction and beat
    // span: the keys play them, and the pad, whose presses come in by a way of their own.
    const bool bothSpeeds = device != Device::Touch;
    const person::Wins half = bothSpeeds ? PlayAt(level, device, 50, &log) : person::Wins{};
    const std::string line =
        person::Line(std::string("weightlessness-") + level.name, device, Speeds(bothSpeeds, full, half));
    std::printf("%s\n", line.c_str());
    EXPECT_TRUE(person::EnoughAt(100, full)) << line << "\n" << log;
    if (bothSpeeds) EXPECT_TRUE(person::EnoughAt(50, half)) << line << "\n" << log;
}

// Level 1: down to the corridor's height, then along its middle.
const LevelCase kLevel1{"1", KEY_F1, ScreenNamed("weightlessness-1"), 1200, {{200, 300, 1.5f}, {1200, 300, 3}}};
// Level 2: up the right-hand side, along under the top wall and out at the upper left.
const LevelCase kLevel2{"2", KEY_F2, ScreenNamed("weightlessness-2"), 1800,
                        {{825, 450, 2.5f}, {825, 170, 2.5f}, {300, 170, 2.5f}, {100, 100, 2}, {-300, 100, 3}}};
// Level 3: into the left room's lower right corner, out of the bar's reach; once the
// bar has swept past, up to the gap and through before the trap comes down.
const LevelCase kLevel3{"3", KEY_F3, ScreenNamed("weightlessness-3"), 1200,
                        {{520, 520, 2, 15, 1.1f}, {525, 300, 3, 15}, {2000, 300, 30}}};
// Level 4: up the right-hand side, left under the top wall high above the sun, out at the left.
const LevelCase kLevel4{"4", KEY_F4, ScreenNamed("weightlessness-4"), 1800, {{820, 100, 3}, {-300, 100, 3}}};

class WeightlessPerson : public ::testing::TestWithParam<Device> {};

TEST_P(WeightlessPerson, Level1) { PlayLevel(kLevel1, GetParam()); }
// Level 2's pulls (30, 10, 20, 20, 20 toward the five balls, now half that): the pull
// toward the balls beside the start dragged the block up faster than a person who sees
// it late could hold it, and it met the green ball; this player won 1 of 10 at full
// speed and 7 of 10 at half with six tenths of the pulls, 2 and 8 with half.
TEST_P(WeightlessPerson, Level2) { PlayLevel(kLevel2, GetParam()); }
// Level 3's block starts still (start torque 0, was 1.5), its bar turns slower (start
// torque 6, was 10) and its balls pull half as hard (15, was 30). As it was, this player
// won 0 of 10 at full speed and 0 of 10 at half: the bar is due at the start within a
// second, and a turning block has a spot about 35 pixels across in the corner to hold
// against the pulls. Over 40 people, full and half speed: slower bar and weaker pulls
// with the spin 5/40 and 25/40; still block, bar 8, pulls 15: 4/40 and 32/40; still
// block, bar 6, pulls 20: 5/40 and 25/40; all three as now: 14/40 and 28/40.
TEST_P(WeightlessPerson, Level3) { PlayLevel(kLevel3, GetParam()); }
TEST_P(WeightlessPerson, Level4) { PlayLevel(kLevel4, GetParam()); }

// The pad plays every level the keys play: its
// presses act in the same pass as the keys' (pad_keys_test.cpp).
INSTANTIATE_TEST_SUITE_P(By, WeightlessPerson, ::testing::Values(Device::Keys, Device::Touch, Device::Pad),
                         [](const auto& info) { return std::string(person::DeviceName(info.param)); });

}  // namespace

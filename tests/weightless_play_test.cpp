// Every weightlessness level can be cleared by a player who reads the tutorial: push the
// block with the arrow keys, keep clear of everything, leave by the open side. The
// scripted player sees only the drawn pictures (the block, and level 3's bar) and holds
// arrow keys; it reacts no sooner than a quarter second after the level appears, and
// then acts at once. Players differ in how fast they fly and how they round obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/WeightlessFixture.h"

namespace {

using scripted::Hands;
using scripted::SeenBody;

const char* const kBlock = "picture\\game3\\プレイヤ.bmp";
const char* const kBar = "picture\\game3\\3\\バ\uFF0D.bmp";

// A place to fly to. `speed` is the most the player lets the block go there, in
// pixels per frame; a waypoint may wait until level 3's bar has turned past an angle.
struct Waypoint {
    float x, y;
    float speed;
    float within = 15;        // close enough to go on to the next
    float barPastRad = -1;    // wait here until the bar has turned this far
};

struct Route {
    const char* style;
    int reactFrames;  // frames before the first key: a person's reaction
    std::vector<Waypoint> waypoints;  // the last one lies beyond the way out
    float clearance = 0;  // how near a drifting body may come before the player backs away from it
};

// Level 4's small bodies, which drift about the sun.
const char* const kDrifters[] = {"picture\\game3\\4\\雑魚1.bmp", "picture\\game3\\4\\雑魚2.bmp",
                                 "picture\\game3\\4\\雑魚3.bmp"};
// The sun, as big as it is drawn.
const char* const kSun = "picture\\game3\\4\\Sun.bmp";
constexpr float kSunRadius = 350;

// Flies the block through the route by holding arrow keys, judging its place and speed
// from the drawn picture alone: on each axis it wants a speed toward the waypoint that
// shrinks as it closes in, and holds the key that brings the seen speed toward it.
class RoutePilot {
public:
    RoutePilot(GameHarness& h, const Route& route) : hands(h), route(route) {}

    void Look(const DrawnFrame& frame, int frameNo) {
        hands.Step();
        if (!block.Read(frame, kBlock) || frameNo < route.reactFrames) return;
        SeenBody bar;
        const bool barSeen = bar.Read(frame, kBar);
        const double barAngle = barSeen ? frame.PicturesOf(kBar).front().angle : 0.0;
        const Waypoint& w = route.waypoints[next];
        const bool arrived = std::hypot(w.x - block.x, w.y - block.y) <= w.within;
        const bool barPast = w.barPastRad < 0 || (barSeen && barAngle >= w.barPastRad);
        if (arrived && barPast && next + 1 < route.waypoints.size()) ++next;
        const Waypoint& to = route.waypoints[next];
        float wantX = std::clamp((to.x - block.x) * kGain, -to.speed, to.speed);
        float wantY = std::clamp((to.y - block.y) * kGain, -to.speed, to.speed);
        if (route.clearance > 0) KeepClear(frame, &wantX, &wantY);
        Axis(wantX, block.vx, KEY_LEFT, KEY_RIGHT);
        Axis(wantY, block.vy, KEY_UP, KEY_DOWN);
    }

private:
    // Level 4: every drifting body that will come within the clearance in the next half
    // second pushes the wanted speed away from where it would come nearest; the sun and
    // the walls push it back when backing away would lead into them.
    void KeepClear(const DrawnFrame& frame, float* wantX, float* wantY) {
        float awayX = 0, awayY = 0;
        for (size_t i = 0; i < std::size(kDrifters); ++i) {
            if (!drifters[i].Read(frame, kDrifters[i])) continue;
            const SeenBody& d = drifters[i];
            float nearest = 1e9f, nx = 0, ny = 0;
            for (int ahead = 0; ahead <= 30; ahead += 5) {
                const float dx = block.x + block.vx * ahead - d.x - d.vx * ahead;
                const float dy = block.y + block.vy * ahead - d.y - d.vy * ahead;
                const float dist = std::hypot(dx, dy);
                if (dist < nearest) nearest = dist, nx = dx / dist, ny = dy / dist;
            }
            if (nearest >= route.clearance) continue;
            const float urge = kBackAway * (route.clearance - nearest) / route.clearance * 2;
            awayX += nx * urge;
            awayY += ny * urge;
        }
        if (awayX == 0 && awayY == 0) return;
        *wantX = awayX;
        *wantY = awayY;
        SeenBody sun;
        if (sun.Read(frame, kSun)) {
            const float dx = block.x - sun.x, dy = block.y - sun.y;
            const float dist = std::hypot(dx, dy);
            if (dist < kSunRadius + 90) {
                *wantX += dx / dist * kBackAway;
                *wantY += dy / dist * kBackAway;
            }
        }
        if (block.x > 810) *wantX = std::min(*wantX, -1.0f);
        if (block.y < 75) *wantY = std::max(*wantY, 1.0f);
        if (block.y > 525) *wantY = std::min(*wantY, -1.0f);
    }
    void Axis(float wanted, float velocity, int minusKey, int plusKey) {
        hands.Hold(minusKey, velocity > wanted + kDeadBand);
        hands.Hold(plusKey, velocity < wanted - kDeadBand);
    }
    static constexpr float kGain = 0.05f;      // wanted speed per pixel still to go
    static constexpr float kDeadBand = 0.15f;  // pixels per frame
    static constexpr float kBackAway = 5.0f;   // pixels per frame

    Hands hands;
    const Route& route;
    SeenBody block;
    SeenBody drifters[3];
    size_t next = 0;
};

struct LevelCase {
    const char* name;
    int key, form;
    int maxFrames;
    std::vector<Route> routes;
    int mustWin;
};

// Enters the level as a player does, from the level-select, which turns gravity off.
void EnterLevel(GameHarness& h, const LevelCase& level) {
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.Frames(1);
    ASSERT_TRUE(h.HoldUntilScreen(level.key, level.form, 5));
}

// Each player meets its own start: the seed decides level 4's random angles.
constexpr std::uint32_t kFirstSeed = 1;

void PlayEveryStyle(const LevelCase& level) {
    scripted::Tally tally;
    std::uint32_t seed = kFirstSeed;
    for (const Route& route : level.routes) {
        GameHarness h(seed++);  // level 4 draws its bodies' angles from it
        EnterLevel(h, level);
        RoutePilot pilot(h, route);
        const scripted::Outcome outcome = scripted::Play(
            h, level.maxFrames, [&](const DrawnFrame& f, int n) { pilot.Look(f, n); }, scripted::PlateDecides);
        tally.Add(route.style, outcome);
    }
    std::printf("weightlessness %s: %s", level.name, tally.Report().c_str());
    EXPECT_GE(tally.Wins(), level.mustWin) << tally.Report();

    // Left alone the level is never won: the block drifts into something, or spins where it is.
    GameHarness idle;
    EnterLevel(idle, level);
    const scripted::Outcome untouched = scripted::Play(
        idle, level.maxFrames, [](const DrawnFrame&, int) {}, scripted::PlateDecides);
    EXPECT_FALSE(untouched.won) << "won with no key pressed, after " << untouched.frames << " frames";
}

// Level 1: down to the corridor's height, then straight along its middle.
const LevelCase kLevel1{
    "level 1", KEY_F1, ScreenNamed("weightlessness-1"), 900,
    {
        {"slow, down then along", 15, {{200, 300, 1.5f}, {1200, 300, 3}}},
        {"quick, down then along", 15, {{200, 300, 3}, {1200, 300, 5}}},
        {"late, down then along", 40, {{200, 300, 2}, {1200, 300, 4}}},
        {"slanting into the mouth", 20, {{330, 300, 2}, {1200, 300, 4}}},
        {"slanting, quick", 15, {{360, 300, 3}, {1200, 300, 6}}},
        {"careful", 30, {{210, 300, 1}, {420, 300, 1.5f}, {1200, 300, 2.5f}}},
    },
    5,
};

// Level 2: up the right-hand side past the green ball, along under the top wall
// between the red and the striped balls, and out through the gap at the upper left.
const LevelCase kLevel2{
    "level 2", KEY_F2, ScreenNamed("weightlessness-2"), 1500,
    {
        {"steady", 15, {{825, 450, 3}, {825, 170, 3}, {300, 170, 3}, {100, 100, 2}, {-300, 100, 3}}},
        {"quick", 15, {{825, 450, 4}, {825, 170, 4}, {300, 170, 4}, {100, 100, 3}, {-300, 100, 4}}},
        {"slow", 25, {{825, 450, 2}, {825, 170, 2}, {300, 170, 2}, {100, 100, 1.5f}, {-300, 100, 2}}},
        {"late", 45, {{825, 450, 3}, {825, 170, 3}, {300, 170, 3}, {100, 100, 2}, {-300, 100, 3}}},
        {"higher", 15, {{820, 440, 3}, {820, 160, 3}, {280, 160, 3}, {110, 95, 2}, {-300, 95, 3}}},
        {"corner cut", 20, {{825, 400, 3}, {700, 170, 3}, {300, 170, 3}, {100, 100, 2}, {-300, 100, 3}}},
    },
    5,
};

// Level 3: at once into the lower right corner of the left room, out of the bar's
// reach; wait there until the bar has swept past, rise to the gap in the inner wall
// and dash through it before the trap comes down.
const LevelCase kLevel3{
    "level 3", KEY_F3, ScreenNamed("weightlessness-3"), 900,
    {
        {"waits for the bar", 15, {{535, 535, 3, 12, 1.1f}, {535, 300, 4, 12}, {2000, 310, 30}}},
        {"waits longer", 15, {{535, 535, 3, 12, 1.4f}, {535, 300, 4, 12}, {2000, 310, 30}}},
        {"slower to react", 25, {{535, 535, 3, 12, 1.1f}, {535, 300, 4, 12}, {2000, 310, 30}}},
        {"slower climb", 20, {{535, 535, 2, 12, 1.1f}, {535, 300, 3, 12}, {2000, 310, 30}}},
        {"climbs to the gap's middle", 15, {{530, 530, 3, 12, 1.2f}, {540, 300, 5, 10}, {2000, 300, 30}}},
        {"along the bottom", 15, {{520, 538, 3, 12, 1.1f}, {545, 300, 4, 12}, {2000, 310, 30}}},
    },
    5,
};

// Level 4: up the right-hand side, then left under the top wall, high above the sun,
// and out at the left; whenever a drifting body comes near, back away from it first.
const LevelCase kLevel4{
    "level 4", KEY_F4, ScreenNamed("weightlessness-4"), 1500,
    {
        {"steady", 15, {{820, 100, 4}, {-300, 100, 4}}, 130},
        {"slow", 20, {{820, 100, 3}, {-300, 100, 3}}, 130},
        {"late", 30, {{820, 100, 4}, {-300, 100, 4}}, 130},
        {"lower", 15, {{820, 120, 4}, {-300, 120, 4}}, 130},
        {"wary", 15, {{820, 100, 4}, {-300, 100, 4}}, 160},
        {"bold", 15, {{820, 100, 4}, {-300, 100, 4}}, 110},
    },
    4,
};

TEST(WeightlessPlay, Level1IsClearedByMostPlayersAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel1); }
TEST(WeightlessPlay, Level2IsClearedByMostPlayersAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel2); }
TEST(WeightlessPlay, Level3IsClearedByMostPlayersAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel3); }
TEST(WeightlessPlay, Level4IsClearedByMostPlayersAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel4); }

}  // namespace

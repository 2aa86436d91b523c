/*
 * Flies the player's block through levels 4, 3 and 2 with a BlockPilot and prints its position and
 * the level's flags along the way. The test bodies contain no expectations of their own, so the
 * printed lines are the result to read. Each test enters its level first and builds the pilot from
 * that level's playerBlockId. After that every reading is a fresh Body() snapshot taken after the
 * latest flight call.
 */
#include <cstdio>
#include "tests/weightless_support.h"

class WeightlessScratch : public WeightlessTest {};

TEST_F(WeightlessScratch, Level4) {
    auto& level = EnterLevel<WeightlessnessGame_Level4>(KEY_F4, FORM_WEIGHTLESS_LEVEL4);
    // Four waits times 25 seeds give 100 runs inside a single level entry. The seed is set before
    // Return is tapped, so random draws made from that tap onwards start from the same state for
    // equal seeds.
    for (int wait : {0, 60, 120, 180}) for (int seed = 1; seed <= 25; ++seed) {
        kit_test::SeedRandom(seed);
        h.Tap(KEY_RETURN);
        BlockPilot pilot(h, level.playerBlockId);
        for (int f = 0; f < wait; ++f) pilot.FlyTo(820, 500, 200, 0, 1);
        struct P { float x, y, v; } route[] = {{825, 110, 300}, {100, 100, 300}, {-60, 100, 100}};
        for (auto p : route) { pilot.FlyTo(p.x, p.y, p.v, 25, 400); if (level.decided) break; }
        // Taken before the 120 extra frames, so the printed value tells how the flight itself
        // ended.
        bool cl = level.cleared;
        int back = -1;
        // The index counts from 0: back=0 means playerOut was set after the first extra frame, and
        // -1 that it stayed unset for all 120.
        for (int f = 0; f < 120; ++f) { h.Frames(1); if (level.playerOut) { back = f; break; } }
        BodySnapshot s = Body(level.playerBlockId);
        printf("wait %d seed %d cleared=%d out=%d back=%d at %.0f,%.0f\n", wait, seed, cl, level.playerOut, back, s.xPx, s.yPx);
    }
}

TEST_F(WeightlessScratch, Level3) {
    auto& level = EnterLevel<WeightlessnessGame_Level3>(KEY_F3, FORM_WEIGHTLESS_LEVEL3);
    BlockPilot pilot(h, level.playerBlockId);
    int t0 = 0;
    bool ok = false;
    // Ends once the bar has reached 1.1 rad, about 63 degrees, or after 100 calls; every fourth
    // pass is printed.
    for (int i = 0; i < 100 && Body(level.barId).angleRad < 1.1f; ++i) { pilot.FlyTo(535, 515, 200, 0, 1); BodySnapshot s = Body(level.playerBlockId); BodySnapshot b = Body(level.barId);
      if (i%4==0) printf("%d x=%.0f y=%.0f hit=%d bar=%.2f w=%.2f\n", i, s.xPx, s.yPx, s.hit, b.angleRad, b.angularVelocity); }
    BodySnapshot b = Body(level.barId);
    printf("bar angle %.2f\n", b.angleRad);
    ok = pilot.FlyTo(535, 300, 250, 12, 200);
    BodySnapshot s = Body(level.playerBlockId);
    printf("at gap ok=%d x=%.0f y=%.0f hit=%d bar=%.2f\n", ok, s.xPx, s.yPx, s.hit, Body(level.barId).angleRad);
    for (int i = 0; i < 60; ++i) {
        pilot.FlyTo(650, 300, 200, 0, 1);
        BodySnapshot s = Body(level.playerBlockId); BodySnapshot t = Body(level.trapId);
        printf("x=%.0f y=%.0f hit=%d trap y=%.1f vy=%.2f\n", s.xPx, s.yPx, s.hit, t.yPx, t.vyPx);
    }
    (void)t0;
}

TEST_F(WeightlessScratch, Level2) {
    auto& level = EnterLevel<WeightlessnessGame_Level2>(KEY_F2, FORM_WEIGHTLESS_LEVEL2);
    BlockPilot pilot(h, level.playerBlockId);
    struct P { float x, y, v; } route[] = {{825, 450, 200}, {825, 180, 200}, {300, 180, 200}, {100, 100, 150}, {-60, 100, 150}};
    for (auto p : route) {
        bool ok = pilot.FlyTo(p.x, p.y, p.v, 20, 400);
        BodySnapshot s = Body(level.playerBlockId);
        printf("leg ok=%d x=%.0f y=%.0f hit=%d cleared=%d out=%d\n", ok, s.xPx, s.yPx, s.hit, level.cleared, level.playerOut);
        if (level.decided) break;
    }
    for (int f = 0; f < 10; ++f) {
        h.Frames(1);
        BodySnapshot s = Body(level.playerBlockId);
        printf("%d x=%.0f y=%.0f vx=%.1f hit=%d cleared=%d\n", f, s.xPx, s.yPx, s.vxPx, s.hit, level.cleared);
    }
}

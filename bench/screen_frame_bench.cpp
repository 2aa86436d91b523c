// The cost of one whole frame of game work (world step, screen update, drawing
// into the headless screen) on every screen, in its busiest moment, measured
// through the real frame loop. Each case measures the 300 frames that follow
// its set-up: the opening rain, a throw into a structure, a full sandbox.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tools/driver/PlayDriver.h"

namespace {

constexpr int kMeasuredFrames = 300;

void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Brings the screen to the moment worth measuring.
void SetUpBusiestMoment(PlayDriver& d, int formId) {
    d.GoTo(formId);
    const int wreckingBall[] = {72, 49, 67, 19};
    switch (formId) {
        case FORM_OPENING_DEMO:
            break;  // measured from the first frame: the rain of blocks and the title board
        case FORM_BREAKER_LEVEL1:
        case FORM_BREAKER_LEVEL2:
        case FORM_BREAKER_LEVEL3:
        case FORM_BREAKER_LEVEL4: {
            d.Frames(90);
            const PixelPoint ball = d.World().GetBodyPosition(wreckingBall[formId - FORM_BREAKER_LEVEL1]);
            d.Click(ball.x - 190, ball.y - 30);  // the hardest throw: the structure collapses
            break;
        }
        case FORM_FREE_SPACE: {
            d.Frames(2);
            d.Tap(KEY_SPACE);
            for (int i = 0; i < 137; ++i) d.Click(60 + (i * 53) % 780, 60 + (i * 31) % 300, MOUSE_LEFT, 1);
            break;
        }
        case FORM_WEIGHTLESS_MENU:
        case FORM_WEIGHTLESS_TUTORIAL:
        case FORM_WEIGHTLESS_LEVEL1:
        case FORM_WEIGHTLESS_LEVEL2:
        case FORM_WEIGHTLESS_LEVEL3:
        case FORM_WEIGHTLESS_LEVEL4:
            d.World().ChangeGravity(0, 0);
            d.Frames(5);
            break;
        default:
            d.Frames(5);
            break;
    }
}

void BM_ScreenFrame(benchmark::State& state) {
    UseHeadlessDrivers();
    const int formId = static_cast<int>(state.range(0));
    PlayDriver driver(7);
    if (!driver.Started()) {
        state.SkipWithError(KitError());
        return;
    }
    SetUpBusiestMoment(driver, formId);
    int peakBodies = 0;
    for (auto _ : state) {
        if (!driver.Frames(1)) break;
        peakBodies = std::max(peakBodies, driver.BodiesBesidesGround());
    }
    state.counters["bodies"] = peakBodies;
}
BENCHMARK(BM_ScreenFrame)
    ->DenseRange(1, 21)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first frame on the screen: window, every picture and sound.
void BM_StartUp(benchmark::State& state) {
    UseHeadlessDrivers();
    for (auto _ : state) {
        PlayDriver driver(7);
        if (!driver.Started()) {
            state.SkipWithError(KitError());
            return;
        }
        driver.Frames(1);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

// The cost of one whole frame of game work (step, update, draw to the headless
// screen) on every screen, measured through the real frame loop.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/GameApp.h"
#include "kit/Kit.h"
#include "kit/KitTesting.h"

namespace {

void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void BM_ScreenFrame(benchmark::State& state) {
    UseHeadlessDrivers();
    const int formId = static_cast<int>(state.range(0));
    kit_test::SetPacing(false);
    kit_test::SeedRandom(7);
    GameApp app;
    if (app.Start() != 0) {
        state.SkipWithError(KitError());
        return;
    }
    app.SwitchTo(formId);
    for (int i = 0; i < 30; ++i) app.RunFrame();  // built and moving
    for (auto _ : state) {
        if (!app.RunFrame()) break;
    }
    state.counters["bodies"] = app.Physics().BodyCount();
    app.Finish();
}
BENCHMARK(BM_ScreenFrame)->DenseRange(1, 21)->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State& state) {
    UseHeadlessDrivers();
    kit_test::SetPacing(false);
    for (auto _ : state) {
        GameApp app;
        if (app.Start() != 0) {
            state.SkipWithError(KitError());
            return;
        }
        app.RunFrame();
        app.Finish();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

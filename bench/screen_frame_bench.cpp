// The cost of one whole frame (world step, screen update, drawing, present) on
// every screen, in its busiest moment, measured through the real frame loop. Each
// case times the 300 frames that follow its set-up one by one (the opening rain, a
// throw into a structure, a full sandbox) and reports their median and worst.
//
// Headless cases draw into SDL's offscreen driver, where nobody sees the window
// and a present only finishes the frame's drawing. Window cases present into a
// real window on the display named by DISPLAY (start Xvfb for one); without
// DISPLAY they are skipped with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "games/freespace/Sandbox.h"
#include "tools/driver/Moments.h"
#include "tools/driver/PlayDriver.h"

// Under `valgrind --tool=callgrind --collect-atstart=no` only the measured frames
// are counted: instruction counts compare drawing code on a busy machine, where
// wall-clock times wander.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#include "tools/driver/ScratchSaveFolder.h"
#define COUNT_FROM_HERE() CALLGRIND_TOGGLE_COLLECT
#define COUNT_TO_HERE() CALLGRIND_TOGGLE_COLLECT
#else
#define COUNT_FROM_HERE()
#define COUNT_TO_HERE()
#endif

namespace {

// Never a real home: the game's settings and progress go to a scratch folder.
const bool kScratchSaves = (UseScratchSaveFolder(), true);

constexpr int kMeasuredFrames = 300;
constexpr int kSandboxPull = 22;  // the sandbox, 137 crates, the pull held at the centre

enum class Output { Headless, Window };

bool UseDrivers(Output output) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (output == Output::Headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return true;
    }
    if (!std::getenv("DISPLAY")) return false;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

// Brings the screen to the moment worth measuring.
void SetUpBusiestMoment(PlayDriver& d, int caseId) {
    switch (caseId) {
        case FORM_OPENING_DEMO:
            d.GoTo(caseId);
            break;  // measured from the first frame: the rain of blocks and the title board
        case FORM_BREAKER_LEVEL1:
        case FORM_BREAKER_LEVEL2:
        case FORM_BREAKER_LEVEL3:
        case FORM_BREAKER_LEVEL4:
            ThrowHard(d, caseId);  // the hardest throw: the structure collapses
            break;
        case FORM_FREE_SPACE:
            FillSandbox(d);
            break;
        case kSandboxPull:
            FillSandbox(d);
            // Right clicks step through the actions to the pull, which is then held
            // at the centre for the whole measurement: every crate flies together.
            for (int i = 0; i < Sandbox::PULL; ++i) d.Click(450, 300, MOUSE_RIGHT, 1);
            d.MoveMouse(450, 300);
            d.PressMouse(MOUSE_LEFT);
            break;
        case FORM_WEIGHTLESS_MENU:
        case FORM_WEIGHTLESS_TUTORIAL:
        case FORM_WEIGHTLESS_LEVEL1:
        case FORM_WEIGHTLESS_LEVEL2:
        case FORM_WEIGHTLESS_LEVEL3:
        case FORM_WEIGHTLESS_LEVEL4:
            d.GoTo(caseId);
            d.World().ChangeGravity(0, 0);
            d.Frames(5);
            break;
        default:
            d.GoTo(caseId);
            d.Frames(5);
            break;
    }
}

void MeasureFrames(benchmark::State& state, Output output) {
    if (!UseDrivers(output)) {
        state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY to measure the present into a window");
        return;
    }
    const int caseId = static_cast<int>(state.range(0));
    PlayDriver driver(7);
    if (!driver.Started()) {
        state.SkipWithError(KitError());
        return;
    }
    SetUpBusiestMoment(driver, caseId);
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    int peakBodies = 0;
    COUNT_FROM_HERE();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!driver.Frames(1)) break;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        peakBodies = std::max(peakBodies, driver.BodiesBesidesGround());
    }
    COUNT_TO_HERE();
    if (caseId == kSandboxPull) driver.ReleaseMouse(MOUSE_LEFT);
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["bodies"] = peakBodies;
}

void BM_ScreenFrame(benchmark::State& state) { MeasureFrames(state, Output::Headless); }
void BM_ScreenFrameWindow(benchmark::State& state) { MeasureFrames(state, Output::Window); }

// Cases 1-21 are the screens by number; 22 is the sandbox pulling its 137 crates.
BENCHMARK(BM_ScreenFrame)->DenseRange(1, kSandboxPull)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenFrameWindow)
    ->DenseRange(1, kSandboxPull)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first frame on the screen: window, every picture and sound.
void BM_StartUp(benchmark::State& state) {
    UseDrivers(Output::Headless);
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

// How steadily PresentScreen holds the loop at 60 passes a second. Run it under a
// real display (or Xvfb, which has no vsync at all) to see the kit's own pacing;
// without DISPLAY it uses the offscreen driver. Reports the rate over 3 s and the
// longest and shortest gap between presents, at full speed and at the assist's
// slower speeds (the argument, in percent: 60, 45 and 30 passes a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "kit/Kit.h"
#include "kit/KitLoop.h"
#include "kit/KitTesting.h"
#include "tools/driver/ScratchSaveFolder.h"

namespace {

// Never a real home: the game's settings and progress go to a scratch folder.
const bool kScratchSaves = (UseScratchSaveFolder(), true);

void BM_PresentPacing(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    kit_test::SetPacing(true);
    if (InitializeKit() != 0) {
        state.SkipWithError(KitError());
        return;
    }
    SetClearColor(255, 255, 255);
    SetPassRate(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        long presents = 0;
        double longest = 0, shortest = 1e9;
        PresentScreen();  // the schedule starts at the first present
        const auto start = Clock::now();
        auto last = start;
        while (Clock::now() - start < std::chrono::seconds(3)) {
            PumpMessages();
            ClearScreen();
            DrawSegment(0, static_cast<int>(presents % 600), 899, static_cast<int>(presents % 600), 0, 1);
            PresentScreen();
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double, std::milli>(now - last).count();
            longest = std::max(longest, gap);
            shortest = std::min(shortest, gap);
            last = now;
            ++presents;
        }
        const double seconds = std::chrono::duration<double>(last - start).count();
        state.counters["presents_per_s"] = presents / seconds;
        state.counters["longest_gap_ms"] = longest;
        state.counters["shortest_gap_ms"] = shortest;
    }
    SetPassRate(100);
    ShutdownKit();
    kit_test::SetPacing(false);
}
BENCHMARK(BM_PresentPacing)->Arg(100)->Arg(75)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
BENCHMARK_MAIN();

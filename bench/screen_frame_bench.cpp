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
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "app/LevelKeys.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/freespace/Sandbox.h"
#include "screens/ScreenTable.h"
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
// A case that is no screen: the sandbox, 137 crates, the pull held at the centre.
constexpr int kSandboxPull = -1;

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
    if (caseId == kSandboxPull) {
        FillSandbox(d);
        // Right clicks step through the actions to the pull, which is then held
        // at the centre for the whole measurement: every crate flies together.
        for (int i = 0; i < Sandbox::PULL; ++i) d.Click(450, 300, MOUSE_RIGHT, 1);
        d.MoveMouse(450, 300);
        d.PressMouse(MOUSE_LEFT);
        return;
    }
    const ScreenRow& row = ScreenRowOf(caseId);
    if (row.kind == ScreenKind::OpeningDemo) {
        d.GoTo(caseId);  // measured from the first frame: the rain of blocks and the title board
    } else if (row.family == Family::Demolition && row.kind == ScreenKind::Level) {
        ThrowHard(d, caseId);  // the hardest throw: the structure collapses
    } else if (row.kind == ScreenKind::FreePlay) {
        FillSandbox(d);
    } else if (row.family == Family::Weightlessness) {
        d.GoTo(caseId);
        d.World().ChangeGravity(0, 0);
        d.Frames(5);
    } else {
        d.GoTo(caseId);
        d.Frames(5);
    }
}

void MeasureFrames(benchmark::State& state, int caseId, Output output) {
    if (!UseDrivers(output)) {
        state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY to measure the present into a window");
        return;
    }
    // BENCH_TURN_BUDGET_MB=N measures with another budget for the kept turns.
    const char* budget = std::getenv("BENCH_TURN_BUDGET_MB");
    kit_test::SetKeptTurnBudget(budget ? static_cast<std::size_t>(std::atof(budget) * (1 << 20)) : 0);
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
    const long turnsMadeBefore = kit_test::TurnsMade();
    std::size_t turnBytes = 0;
    COUNT_FROM_HERE();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!driver.Frames(1)) break;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        peakBodies = std::max(peakBodies, driver.BodiesBesidesGround());
        turnBytes = std::max(turnBytes, kit_test::KeptTurnBytes());
    }
    COUNT_TO_HERE();
    if (caseId == kSandboxPull) driver.ReleaseMouse(MOUSE_LEFT);
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["bodies"] = peakBodies;
    // The most memory the kept turns held, and the turns made per frame: a budget
    // too small for a screen makes it turn again what it dropped.
    state.counters["turn_kb"] = static_cast<double>(turnBytes) / 1024.0;
    state.counters["turns_made"] =
        static_cast<double>(kit_test::TurnsMade() - turnsMadeBefore) / static_cast<double>(micros.size());
}

// One case per screen, named after it (BM_ScreenFrame/rolling-menu), then the
// sandbox pulling its 137 crates (BM_ScreenFrame/sandbox-pull).
bool RegisterScreenCases() {
    std::vector<std::pair<std::string, int>> cases;
    for (const ScreenRow& row : ScreenTable()) cases.emplace_back(row.name, row.id);
    cases.emplace_back("sandbox-pull", kSandboxPull);
    for (const auto& [family, output] : {std::pair{"BM_ScreenFrame/", Output::Headless},
                                         std::pair{"BM_ScreenFrameWindow/", Output::Window}}) {
        for (const auto& [name, id] : cases) {
            benchmark::RegisterBenchmark((family + name).c_str(),
                                         [id, output](benchmark::State& state) { MeasureFrames(state, id, output); })
                ->Iterations(kMeasuredFrames)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}
const bool kScreenCasesRegistered = RegisterScreenCases();

// A tour of every screen the way a player makes it, through the menus, in one
// game: each screen played for a while, so that every picture, kept turn, text line
// and sound of the game has been in use by the end.
bool Reach(PlayDriver& d, int formId, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && d.Current() != formId; ++i) {
        if (!d.Frames(1)) return false;
    }
    return d.Current() == formId;
}

bool HoldUntil(PlayDriver& d, int key, int formId) {
    d.Press(key);
    const bool reached = Reach(d, formId, 10);
    d.Release(key);
    d.Frames(1);
    return reached;
}

bool Choose(PlayDriver& d, int x, int y, int formId) {
    if (!Reach(d, FORM_MAIN_MENU)) return false;
    d.Frames(5);
    d.Click(x, y);
    return Reach(d, formId, 100);
}

bool TourEveryScreen(PlayDriver& d) {
    d.Frames(120);  // the opening demo's rain
    d.Tap(KEY_RETURN);
    // Demolition: the tutorial with its throw, then a throw in every level.
    if (!Choose(d, 200, 200, FORM_BREAKER_MENU) || !HoldUntil(d, KEY_T, FORM_BREAKER_TUTORIAL)) return false;
    for (int i = 0; i < 3; ++i) d.Tap(KEY_SPACE);
    d.Frames(30);
    const PixelPoint tutorialBall = d.World().GetBodyPosition(BreakerGame_Tutorial::kBallId);
    d.MoveMouse(tutorialBall.x - 50, tutorialBall.y);
    d.Frames(3);
    d.Click(tutorialBall.x - 150, tutorialBall.y - 20);
    d.Frames(30);
    d.Tap(KEY_SPACE);
    d.Tap(KEY_SPACE);
    const std::vector<int> demolition = ScreensOf(Family::Demolition, ScreenKind::Level);
    for (std::size_t level = 0; level < LevelKeysFor(demolition.size()).size(); ++level) {
        if (!Reach(d, FORM_BREAKER_MENU, 10) || !HoldUntil(d, kLevelKeys[level], demolition[level])) return false;
        d.Frames(90);
        const PixelPoint ball = d.World().GetBodyPosition(d.FormAs<BreakerGame>(demolition[level]).wreckingBallId);
        d.Click(ball.x - 190, ball.y - 30);
        d.Frames(240);  // the collapse
        d.Tap(KEY_BACK);
    }
    if (!Reach(d, FORM_BREAKER_MENU, 10)) return false;
    d.Tap(KEY_BACK);
    // Rolling: the tutorial's pages, then every stage with a few moves.
    if (!Choose(d, 700, 200, FORM_ROLLING_MENU) || !HoldUntil(d, KEY_T, FORM_ROLLING_TUTORIAL)) return false;
    for (int page = 0; page < 6; ++page) {
        d.Tap(KEY_SPACE);
        if (page == 2) {
            d.Tap(KEY_RIGHT);
            d.Tap(KEY_UP);
        }
    }
    const std::vector<int> rolling = ScreensOf(Family::Rolling, ScreenKind::Level);
    for (std::size_t stage = 0; stage < LevelKeysFor(rolling.size()).size(); ++stage) {
        if (!Reach(d, FORM_ROLLING_MENU, 10) || !HoldUntil(d, kLevelKeys[stage], rolling[stage])) return false;
        for (int i = 0; i < 30; ++i) {
            d.Tap(i % 3 == 0 ? KEY_UP : KEY_LEFT);
            d.Frames(5);
        }
        d.Tap(KEY_BACK);
    }
    if (!Reach(d, FORM_ROLLING_MENU, 10)) return false;
    d.Tap(KEY_BACK);
    // Weightlessness: the tutorial (its second page turns with an arrow), then every level.
    if (!Choose(d, 200, 470, FORM_WEIGHTLESS_MENU) || !HoldUntil(d, KEY_T, FORM_WEIGHTLESS_TUTORIAL)) return false;
    d.Tap(KEY_SPACE);
    d.Tap(KEY_SPACE);
    d.Press(KEY_RIGHT);
    d.Frames(10);
    d.Release(KEY_RIGHT);
    for (int page = 3; page <= 8; ++page) d.Tap(KEY_SPACE);
    const std::vector<int> weightless = ScreensOf(Family::Weightlessness, ScreenKind::Level);
    for (std::size_t level = 0; level < LevelKeysFor(weightless.size()).size(); ++level) {
        if (!Reach(d, FORM_WEIGHTLESS_MENU, 10) || !HoldUntil(d, kLevelKeys[level], weightless[level])) {
            return false;
        }
        d.Press(KEY_UP);
        d.Frames(120);
        d.Release(KEY_UP);
        d.Frames(60);
        d.Tap(KEY_BACK);
    }
    if (!Reach(d, FORM_WEIGHTLESS_MENU, 10)) return false;
    d.Tap(KEY_BACK);
    // Sandbox: full of crates, every one pulled to the centre for two seconds.
    if (!Choose(d, 700, 470, FORM_FREE_SPACE)) return false;
    FillSandbox(d);
    for (int i = 0; i < Sandbox::PULL; ++i) d.Click(450, 300, MOUSE_RIGHT, 1);
    d.MoveMouse(450, 300);
    d.PressMouse(MOUSE_LEFT);
    d.Frames(120);
    d.ReleaseMouse(MOUSE_LEFT);
    d.Tap(KEY_BACK);
    return Reach(d, FORM_MAIN_MENU);
}

// The most memory the process ever held (resident) by the end of the tour. The
// figure is the whole process's: run this case alone (--benchmark_filter=TourPeakMemory).
void BM_TourPeakMemory(benchmark::State& state) {
    UseDrivers(Output::Headless);
    for (auto _ : state) {
        PlayDriver driver(7);
        if (!driver.Started()) {
            state.SkipWithError(KitError());
            return;
        }
        if (!TourEveryScreen(driver)) {
            state.SkipWithError("the tour lost its way");
            return;
        }
        state.counters["pictures"] = kit_test::PicturesInMemory();
        state.counters["turn_kb"] = static_cast<double>(kit_test::KeptTurnBytes()) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}
BENCHMARK(BM_TourPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// From nothing to the first frame on the screen: window, pictures, sounds, font.
// Closing the game again is left out (SDL waits there for its audio thread's
// sleep). first_ms is the first start in the process, which also pays for
// finding the font and the libraries' first use.
void BM_StartUp(benchmark::State& state) {
    UseDrivers(Output::Headless);
    using Clock = std::chrono::steady_clock;
    double firstMs = -1.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto driver = std::make_unique<PlayDriver>(7);
        if (!driver->Started()) {
            state.SkipWithError(KitError());
            return;
        }
        driver->Frames(1);
        if (firstMs < 0) firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

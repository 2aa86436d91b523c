// Where a busy frame's drawing time goes, one kind of draw at a time, through the
// kit's own calls: a full-screen background, many small turned pictures, one large
// turned picture, lines of text, and the present on its own. Each frame ends with
// PresentScreen. Argument 0 draws headless (SDL's offscreen driver); argument 1
// presents into a real window on DISPLAY (Xvfb) and is skipped without one.
// Run from build/, where the game's pictures are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitTesting.h"
#include "tools/driver/ScratchSaveFolder.h"

namespace {

// Never a real home: the game's settings and progress go to a scratch folder.
const bool kScratchSaves = (UseScratchSaveFolder(), true);

bool StartKit(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (state.range(0) == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY to measure the present into a window");
            return false;
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    kit_test::SetPacing(false);
    if (InitializeKit() != 0) {
        state.SkipWithError(KitError());
        return false;
    }
    return true;
}

int Load(benchmark::State& state, const char* path) {
    const int image = LoadImageFile(path);
    if (image <= 0) state.SkipWithError("picture missing: run from build/");
    return image;
}

// Times each frame of `draw(frame)` + PresentScreen; reports the median and worst.
template <class Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PumpMessages();
        draw(frame++);
        PresentScreen();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["worst_us"] = micros.back();
    }
}

void BM_PresentOnly(benchmark::State& state) {
    if (!StartKit(state)) return;
    TimeFrames(state, [](int) { ClearScreen(); });
    ShutdownKit();
}

void BM_Background(benchmark::State& state) {
    if (!StartKit(state)) return;
    const int background = Load(state, "picture\\game4\\背景.JPG");
    if (background > 0) TimeFrames(state, [&](int) { DrawImage(0, 0, background, false); });
    ShutdownKit();
}

// 140 crates of 40 x 40 turning at different speeds, as in a busy sandbox.
void BM_TurnedSmall(benchmark::State& state) {
    if (!StartKit(state)) return;
    const int crate = Load(state, "picture\\game4\\ブロック小.bmp");
    if (crate > 0) {
        TimeFrames(state, [&](int frame) {
            ClearScreen();
            for (int i = 0; i < 140; ++i) {
                const double angle = 0.37 * i + 0.01 * (1 + i % 7) * frame;
                DrawImageRotated(40 + (i % 14) * 60, 40 + (i / 14) * 55, 1.0, angle, crate, true, false);
            }
        });
    }
    ShutdownKit();
}

// One 450 x 450 title ball rolling, as on a level-select screen.
void BM_TurnedLarge(benchmark::State& state) {
    if (!StartKit(state)) return;
    const int ball = Load(state, "picture\\game2\\Title.bmp");
    if (ball > 0) {
        TimeFrames(state, [&](int frame) {
            ClearScreen();
            DrawImageRotated(450, 300, 1.0, 0.02 * frame, ball, true, false);
        });
    }
    ShutdownKit();
}

// One 450 x 350 title board tumbling, as on the weightlessness level-select: a full
// rectangle, which no bound on its visible pixels shrinks.
void BM_TurnedLargeBoard(benchmark::State& state) {
    if (!StartKit(state)) return;
    const int board = Load(state, "picture\\game3\\Title.bmp");
    if (board > 0) {
        TimeFrames(state, [&](int frame) {
            ClearScreen();
            DrawImageRotated(450, 300, 1.0, 0.6 + 0.01 * frame, board, true, false);
        });
    }
    ShutdownKit();
}

// Twelve cached lines of 25-pixel text, as on a help screen.
void BM_Text(benchmark::State& state) {
    if (!StartKit(state)) return;
    SetTextSize(25);
    TimeFrames(state, [](int) {
        ClearScreen();
        for (int i = 0; i < 12; ++i) DrawTextFormatted(40, 20 + 45 * i, 0xFFFFFF, "F%dキー:レベル%d の説明がここにある", i, i);
    });
    ShutdownKit();
}

#define DRAWING_CASE(name) BENCHMARK(name)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMicrosecond)
DRAWING_CASE(BM_PresentOnly);
DRAWING_CASE(BM_Background);
DRAWING_CASE(BM_TurnedSmall);
DRAWING_CASE(BM_TurnedLarge);
DRAWING_CASE(BM_TurnedLargeBoard);
DRAWING_CASE(BM_Text);

}  // namespace

BENCHMARK_MAIN();

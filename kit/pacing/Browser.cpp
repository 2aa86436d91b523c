// Pacing in the browser: one pass per display frame, 60 a second by the frames'
// own clock, every wait handing control back to the page.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>

#include "kit/Kit.h"
#include "kit/KitState.h"

namespace kit_internal {
namespace {
// Pictures are decoded in a frame's spare time only as far as this much of the
// frame stays free: the frame's own work varies.
constexpr double kSpareMs = 4.0;
}  // namespace

// When the last wait for a display frame handed control back to the game, in
// milliseconds; 0 once any other wait came between, so that a pass's own work
// is never confused with time spent sleeping.
double resumedAt = 0.0;

// The page shows the canvas and delivers input only while the game is not running:
// every wait hands control back to the browser.
void WaitUntil(Uint64 deadline) {
    resumedAt = 0.0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        emscripten_sleep(static_cast<unsigned>((deadline - now) * 1000 / frequency) + 1);
    }
}

// The figures the page and the frame-rate measurements read, in Module.gameFrames:
// passes, the work of each of the last passes (ms from the display frame that
// started it to its present; -1 unknown), passes run at once to catch up, the
// display frames waited for, the extra ones waited to keep 60 a second, and the
// schedule's restarts after a stall too long or a browser too slow to make up.
EM_JS(void, NotePass, (double workMs, int caughtUp, int restarted), {
    var frames = Module.gameFrames;
    if (!frames) {
        frames = Module.gameFrames = { passes: 0, caughtUp: 0, displayFrames: 0, heldFrames: 0, restarts: 0, work: [] };
    }
    frames.passes++;
    Module.gamePasses = frames.passes;
    if (workMs >= 0) frames.work.push(workMs);
    if (frames.work.length > 7200) frames.work.splice(0, 3600);
    if (caughtUp) frames.caughtUp++;
    if (restarted) frames.restarts++;
});

// Waits for the browser's next display frame; answers its time in milliseconds.
EM_ASYNC_JS(double, WaitForDisplayFrame, (int held), {
    var shown = await new Promise(function(resolve) { requestAnimationFrame(resolve); });
    Module.gameFrames.displayFrames++;
    if (held) Module.gameFrames.heldFrames++;
    return shown;
});

// One pass per display frame, and kFramesPerSecond a second by the frames' own clock: a 120 or
// 144 Hz display shows some passes twice instead of speeding up. With the assist
// (SetPassRate) the same holds at the slower rate: at 50 % every pass shows twice. Passes that
// missed their display frames in a short stall (up to three) are made up at once
// in the next one, so the world keeps its speed, as long as the passes to make up
// usually take less than a frame: more would make every later frame later still.
void PaceFrame() {
    static double next = 0.0;     // display time the coming pass is due
    static std::array<double, 31> recent{};  // work of the last passes, ms
    static std::size_t counted = 0;
    static int owed = 0;          // passes to run at once, without waiting
    static bool restarted = false;
    const double period = PassPeriodMs();
    constexpr int mostOwed = 3;
    static double pacedPeriod = period;
    if (period != pacedPeriod) {
        // The player changed the speed: a fresh schedule at the new rate.
        pacedPeriod = period;
        next = 0.0;
        owed = 0;
    }
    const double work = resumedAt > 0.0 ? emscripten_get_now() - resumedAt : -1.0;
    if (work >= 0.0) recent[counted++ % recent.size()] = work;
    // The middle of the recent passes: one stalled pass says nothing about the next.
    std::array<double, 31> sorted = recent;
    const std::size_t known = std::min(counted, recent.size());
    std::nth_element(sorted.begin(), sorted.begin() + known / 2, sorted.begin() + known);
    const double typical = known > 0 ? sorted[known / 2] : 0.0;
    NotePass(work, owed > 0, restarted);
    restarted = false;
    if (owed > 0) {
        --owed;
        resumedAt = emscripten_get_now();
        return;
    }
    // Pictures nobody has drawn yet are decoded in what is left of the pass.
    while (resumedAt > 0.0 && DecodeWaitingPicture(period - (emscripten_get_now() - resumedAt) - kSpareMs)) {
    }
    double shown = WaitForDisplayFrame(0);
    if (P().pacing) {
        while (next != 0.0 && shown < next - period / 4) shown = WaitForDisplayFrame(1);
        const int missed = next == 0.0 ? 0 : static_cast<int>((shown - next) / period + 0.25);
        if (next == 0.0 || missed > mostOwed || typical * missed > period) {
            // A long stall, a hidden tab, or too slow to make up: start the schedule again.
            restarted = next != 0.0;
            next = shown + period;
        } else {
            owed = missed;
            next += (missed + 1) * period;
        }
    }
    resumedAt = emscripten_get_now();
}
}  // namespace kit_internal

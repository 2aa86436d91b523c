// Pacing on the desktop: 60 passes a second by the clock, whatever the display does.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "kit/Kit.h"
#include "kit/KitState.h"

namespace kit_internal {
namespace {
// Pictures are decoded in a frame's spare time only as far as this much of the
// frame stays free: the frame's own work varies.
constexpr double kSpareMs = 4.0;
}  // namespace

// Blocks until the performance counter reaches `deadline`: sleeps most of the way,
// then spins the last stretch, since sleeps overshoot by up to a millisecond.
void WaitUntil(Uint64 deadline) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 spinMargin = frequency / 1000;  // 1 ms
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        const Uint64 left = deadline - now;
        if (left > spinMargin) {
            const auto sleepMicros = static_cast<long long>((left - spinMargin) * 1000000 / frequency);
            std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
        }
    }
}

// Holds the loop to kFramesPerSecond passes a second by the clock, not the display:
// the world steps by the same fraction of a second per pass, so any other rate
// would change the game's speed. The assist asks for exactly that: a share of
// the rate (SetPassRate), and the game plays slower.
void PaceFrame() {
    Process& p = P();
    if (!p.pacing) return;
    const auto period = static_cast<Uint64>(PassPeriodMs() * static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (p.nextDeadline == 0 || now >= p.nextDeadline + period) {
        // First frame, or more than a frame late (a transition, a stall): start the
        // schedule again from now instead of rushing to catch up.
        p.nextDeadline = now + period;
        return;
    }
    // Pictures nobody has drawn yet are decoded while the frame waits for its turn.
    auto msLeft = [&p] {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= p.nextDeadline) return 0.0;
        return 1000.0 * static_cast<double>(p.nextDeadline - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    while (DecodeWaitingPicture(msLeft() - kSpareMs)) {
    }
    // Slightly late frames return at once; the schedule itself never drifts.
    WaitUntil(p.nextDeadline);
    p.nextDeadline += period;
}
}  // namespace kit_internal

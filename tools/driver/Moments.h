#pragma once
// Moments worth looking at or measuring, reached through the real controls: a
// demolition level collapsing under the hardest throw, and a full sandbox.
// Shared by the screenshots, the benchmarks and the tests.
#include "games/breaker/BreakerGame.h"
#include "games/freespace/Sandbox.h"
#include "tools/driver/PlayDriver.h"

// On a demolition level: lets the ball settle on its stand, then throws it hard
// up and back into the structure, which collapses.
inline void ThrowHard(PlayDriver& d, int levelId) {
    d.GoTo(levelId);
    d.Frames(90);
    const PixelPoint ball = d.World().GetBodyPosition(d.FormAs<BreakerGame>(levelId).wreckingBallId);
    d.Click(ball.x - 190, ball.y - 30);
}

// The sandbox with its help closed and a small box at every id it allows (the floor
// has the first).
inline void FillSandbox(PlayDriver& d) {
    d.GoTo(FORM_FREE_SPACE);
    d.Frames(2);
    d.Tap(KEY_SPACE);
    for (int i = 0; i < Sandbox::kIdLimit - 1; ++i) d.Click(60 + (i * 53) % 780, 60 + (i * 31) % 300, MOUSE_LEFT, 1);
}

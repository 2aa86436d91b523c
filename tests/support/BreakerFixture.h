#pragma once
// Shared by the demolition tests: the throw, as a player makes it.
#include "tests/support/GameHarness.h"

// Throws the resting wrecking ball toward (dx, dy) from its centre: the cursor
// arrives a frame before the button goes down.
inline void ThrowBy(GameHarness& h, int ballId, int dx, int dy) {
    const PixelPoint ball = h.World().GetBodyPosition(ballId);
    h.ClickAt(ball.x + dx, ball.y + dy);
}

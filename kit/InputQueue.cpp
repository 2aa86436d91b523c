// The input queue's entries as every source makes them: keys, buttons and cursor
// moves in screen pixels, from the keyboard and mouse (KitInput.cpp), fingers
// (KitTouch.cpp) and pads (KitPad.cpp) alike.
#include <SDL.h>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/ScreenMapping.h"

namespace kit_internal {
ScreenPoint ScreenPointOf(int windowX, int windowY) {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    // The window's size is in window units and the output's in pixels, and the two can differ on a
    // high-density display, so the mapping needs both. They are asked for on each call, so a
    // resize counts from the next point converted.
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    return WindowToScreen(windowX, windowY, windowWidth, windowHeight, outputWidth, outputHeight);
}

void QueueKey(KeyMask keyBit, bool down) {
    QueuedInput input{QueuedInput::Kind::Key};
    input.keyBit = keyBit;
    input.down = down;
    S().pendingInput.push_back(input);
}

// The position travels with the button, so a later move in the queue does not shift where the
// click took place.
void QueueButtonAt(int buttonBit, bool down, int x, int y) {
    QueuedInput input{QueuedInput::Kind::Button};
    input.buttonBit = static_cast<std::uint8_t>(buttonBit);
    input.down = down;
    input.x = x;
    input.y = y;
    S().pendingInput.push_back(input);
}

void QueueMotionAt(int x, int y) {
    QueuedInput input{QueuedInput::Kind::Motion};
    input.x = x;
    input.y = y;
    S().pendingInput.push_back(input);
}

// Searches from the newest entry back, because moves still waiting in the queue are later than the
// cursor in the current input. Key entries carry no position and are passed over: after a motion
// to (10, 20) and then a key, the answer is (10, 20).
ScreenPoint LatestCursor() {
    const Session& s = S();
    for (auto it = s.pendingInput.rbegin(); it != s.pendingInput.rend(); ++it) {
        if (it->kind == QueuedInput::Kind::Button || it->kind == QueuedInput::Kind::Motion) return {it->x, it->y};
    }
    return {s.input.mouseX, s.input.mouseY};
}

void QueueAction(int action, bool down) {
    if (action == kLeftClick || action == kRightClick) {
        const ScreenPoint at = LatestCursor();
        QueueButtonAt(action == kLeftClick ? MOUSE_LEFT : MOUSE_RIGHT, down, at.x, at.y);
        return;
    }
    const KeyMask bit = RecordedKeyBit(action);
    // A key with no bit in the record would queue an entry that changes nothing, so it is dropped.
    if (bit != 0) QueueKey(bit, down);
}

}  // namespace kit_internal

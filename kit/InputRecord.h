#pragma once
// What the player did in one pass of the loop: the only input the game's rules see.
// The kit makes one record per pass from the window's events (and a replay makes
// the same records from a file), so a game can be recorded, replayed and paused at
// one place.
//
// A record holds, for each key the game reads and each mouse button: held now,
// pressed since the last record, released since the last record; and the cursor
// in screen pixels. A key changes at most once per record: a press and a release
// that both fall between two passes are a press in one record and a release in
// the next, so a rule that reads "held" still sees a quick tap for one pass.
#include <cstdint>

#include "kit/KeyTable.h"

// One bit per key of the table (KeyRow::recordBit).
using KeyMask = std::uint32_t;
static_assert(kKeyCount <= 32, "the keys are one 32-bit mask");

// The bit of a key code in the masks; 0 for a key the record does not carry.
constexpr KeyMask RecordedKeyBit(int keyCode) {
    const KeyRow* row = FindKey(keyCode);
    return row ? static_cast<KeyMask>(1u << row->recordBit) : 0;
}

// The held state alone: what the kit reads off the events, and what a replay file
// keeps. The edges follow from two states in a row.
struct InputState {
    KeyMask keysHeld = 0;          // RecordedKeyBit bits
    std::uint8_t buttonsHeld = 0;  // MOUSE_* bits and TOUCH_FINGER
    int mouseX = 0;
    int mouseY = 0;

    bool operator==(const InputState&) const = default;
};

// What the pointer means to a screen in one pass. A click is a button going down
// as the only one held; a button already held when a screen starts, a chord or
// the middle button clicks nothing.
struct ClickState {
    int x = 0;  // the cursor, in screen pixels
    int y = 0;
    bool leftClicked = false;
    bool rightClicked = false;
    // The button that clicked is still held: hold-to-pull and drags read this.
    bool leftHeld = false;
    bool rightHeld = false;
    bool fingerOn = false;      // a finger is on the game (TOUCH_FINGER)
    bool fingerLanded = false;  // ... and went down in this pass

    // The state that follows this one when the input is `now`.
    constexpr ClickState Next(const InputState& now) const {
        const int buttons = now.buttonsHeld & kMouseButtons;
        const bool finger = (now.buttonsHeld & TOUCH_FINGER) != 0;
        ClickState next;
        next.x = now.mouseX;
        next.y = now.mouseY;
        next.leftClicked = buttons == MOUSE_LEFT && !leftHeld;
        next.rightClicked = buttons == MOUSE_RIGHT && !rightHeld;
        next.leftHeld = buttons == MOUSE_LEFT || (buttons == MOUSE_RIGHT && leftHeld);
        next.rightHeld = buttons == MOUSE_RIGHT || (buttons == MOUSE_LEFT && rightHeld);
        next.fingerOn = finger;
        next.fingerLanded = finger && !fingerOn;
        return next;
    }
    bool operator==(const ClickState&) const = default;
};

class InputRecord {
public:
    InputRecord() = default;
    // The record that follows `previous` when the input is `now`.
    InputRecord(const InputRecord& previous, const InputState& now)
        : state(now),
          keysPressed(now.keysHeld & ~previous.state.keysHeld),
          keysReleased(previous.state.keysHeld & ~now.keysHeld),
          buttonsPressed(now.buttonsHeld & ~previous.state.buttonsHeld),
          buttonsReleased(previous.state.buttonsHeld & ~now.buttonsHeld),
          clicks(previous.clicks.Next(now)) {}

    bool Held(int keyCode) const { return (state.keysHeld & RecordedKeyBit(keyCode)) != 0; }
    bool Pressed(int keyCode) const { return (keysPressed & RecordedKeyBit(keyCode)) != 0; }
    bool Released(int keyCode) const { return (keysReleased & RecordedKeyBit(keyCode)) != 0; }

    int Buttons() const { return state.buttonsHeld & kMouseButtons; }  // MOUSE_* bits held
    bool FingerOn() const { return (state.buttonsHeld & TOUCH_FINGER) != 0; }
    bool ButtonPressed(int buttonBit) const { return (buttonsPressed & buttonBit) != 0; }
    bool ButtonReleased(int buttonBit) const { return (buttonsReleased & buttonBit) != 0; }
    int MouseX() const { return state.mouseX; }
    int MouseY() const { return state.mouseY; }

    // The clicks of this pass, and where the cursor is for them and for aiming.
    const ClickState& Clicks() const { return clicks; }
    bool Clicked(int buttonBit) const {
        return buttonBit == MOUSE_LEFT ? clicks.leftClicked : buttonBit == MOUSE_RIGHT && clicks.rightClicked;
    }

    const InputState& State() const { return state; }

    // Recordings made before clicks acted in the pass they arrived in replay with
    // the clicks they were played with, a pass late (app/GameApp.cpp).
    void ReplaceClicks(const ClickState& played) { clicks = played; }

private:
    InputState state;
    KeyMask keysPressed = 0;
    KeyMask keysReleased = 0;
    std::uint8_t buttonsPressed = 0;
    std::uint8_t buttonsReleased = 0;
    ClickState clicks;
};

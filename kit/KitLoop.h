#pragma once
// What only the frame loop asks of the kit. Screens and games never include this:
// they get each pass's input record from the loop (the build refuses it elsewhere).
#include <cstdint>
#include <string>
#include <vector>

#include "kit/InputRecord.h"

// The input for the next pass: the events since the last call applied in order,
// except that no key or button changes twice in one pass; a second change waits
// for the next call (and a button's takes the cursor's later moves with it). So a
// press and release between two passes are both seen, each in its own pass.
InputState TakeInputState();

// What the window asks of the loop besides input, since the last call.
struct WindowRequests {
    bool pauseKey = false;    // P was pressed
    bool languageKey = false; // L was pressed
    bool focusLost = false;   // the window lost the keyboard focus, was hidden or minimised
    std::string droppedFile;  // the path of the last file dropped on the window, if any
};
WindowRequests TakeWindowRequests();

// Pauses or resumes every sound: the music where it is, and the effects.
int PauseAllSound(bool paused);

// Seeds RandomUpTo, so that a game can be played again the same.
void SeedRandomNumbers(std::uint32_t seed);

// The assist: the loop runs `percent` (1 to 100) of kFramesPerSecond passes a
// second, on the desktop and in the browser. The world still steps
// 1/kFramesPerSecond s per pass, so the whole game plays slower; the schedule
// starts afresh at the next present. 100 until called.
void SetPassRate(int percent);

// Dims the whole screen by this share (0..1) of black.
int DimScreen(double share);

// What the current screen asks of a touchscreen and a pad. Whatever either does
// ends as an ordinary key, mouse button or cursor move in the input state, so a
// recording cannot tell them from a keyboard and a mouse.
constexpr int kLeftClick = -1;   // in place of a key code: the left mouse button
constexpr int kRightClick = -2;  // the right mouse button
// Touch only: pauses and goes on, like P (every screen has one).
constexpr int kPauseButton = -3;
// Touch only: one round pad for the four arrows, held and steered: the arrows
// toward the finger are held, two at once for a diagonal.
constexpr int kArrowPad = -4;
// The pad's buttons (PadSlot) are listed with the keys, in kit/KeyTable.h.
enum class PadCursor { None, RightStick, EitherStick };
struct ScreenControls {
    std::vector<int> touchKeys;  // on-screen buttons: key codes, kRightClick or kArrowPad
    int pad[kPadSlots] = {};     // what each pad slot presses: key code, kLeftClick, kRightClick or 0
    PadCursor cursor = PadCursor::None;
    // A finger on the game holds the left button down until it lifts (for pulling
    // and dragging), instead of aiming and clicking where it lifts.
    bool fingerHolds = false;
};
void SetScreenControls(const ScreenControls& controls);
// A pad gave the latest press; a key, a mouse button or a touch ends it.
bool PadInUse();

#pragma once
// What only the frame loop asks of the kit. Screens and games never include this:
// they get each pass's input record from the loop (the build refuses it elsewhere).
#include <cstdint>

#include "kit/InputRecord.h"

// The input for the next pass: the events since the last call applied in order,
// except that no key or button changes twice in one pass; a second change waits
// for the next call (and a button's takes the cursor's later moves with it). So a
// press and release between two passes are both seen, each in its own pass.
InputState TakeInputState();

// What the window asks of the loop besides input, since the last call.
struct WindowRequests {
    bool pauseKey = false;    // P was pressed
    bool focusLost = false;   // the window lost the keyboard focus, was hidden or minimised
};
WindowRequests TakeWindowRequests();

// Pauses or resumes every sound: the music where it is, and the effects.
int PauseAllSound(bool paused);

// Seeds RandomUpTo, so that a game can be played again the same.
void SeedRandomNumbers(std::uint32_t seed);

// Dims the whole screen by this share (0..1) of black.
int DimScreen(double share);

#pragma once
// Test seam: a record of every draw the game makes, in the order it makes them,
// in the game's own terms (picture paths as the game names them, text as drawn,
// screen pixels). Off unless a test turns it on; the game itself never does.
#include <cstdint>
#include <string>
#include <vector>

namespace kit_test {

enum class DrawKind {
    Clear,    // the whole screen filled with the clear colour
    Picture,  // DrawImage, DrawImageStretched or DrawImageRotated
    Text,     // DrawTextFormatted (one record per call, the whole formatted string)
    Segment,  // DrawSegment
    Clip,     // SetClipRect (as the game asked, before cutting to the screen)
    Capture,  // CaptureScreenToImage
    Present,  // PresentScreen or DelayMs: what was drawn so far is shown
    Dim,      // the whole screen darkened: colour black, size the opacity 0..255
};

enum class PictureMode { Plain, Stretched, Rotated };

struct DrawCall {
    DrawKind kind = DrawKind::Clear;
    // Picture: the path the game loaded it by ("" for an image made by MakeScreenImage).
    // Text: the formatted string.
    std::string what;
    // Picture, Plain: top-left (x1, y1), bottom-right (x2, y2) from the picture's size.
    // Picture, Stretched: the rectangle asked for.
    // Picture, Rotated: the centre (x1, y1); (x2, y2) equal to it.
    // Text: the top-left (x1, y1). Segment, Clip, Capture: the two corners or ends.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PictureMode mode = PictureMode::Plain;
    double angle = 0.0;   // radians, clockwise (Rotated)
    double scale = 1.0;   // Rotated
    bool flip = false;    // Rotated
    bool transparent = false;
    int colour = 0;       // Text, Segment: 0x00RRGGBB
    int size = 0;         // Text: pixel height; Segment: thickness
    bool drawn = true;    // false: the call was made but drew nothing (bad handle, empty clip, no font)
};

// Starts a fresh record (clearing any earlier one); every later draw is appended.
void StartDrawLog();
// Stops recording; the record so far stays readable.
void StopDrawLog();
// The record since StartDrawLog (or since the last TakeDrawLog), and clears it.
std::vector<DrawCall> TakeDrawLog();
// One line a person can read, for failure messages.
std::string Describe(const DrawCall& call);
// A hash of every field of every call, in order: two runs that draw the same
// frames give the same fingerprints, and any difference in what is drawn shows.
std::uint64_t Fingerprint(const std::vector<DrawCall>& calls);

}  // namespace kit_test

// Inside the kit: each drawing operation reports itself here.
namespace kit_internal {
bool DrawLogOn();
void LogDraw(kit_test::DrawCall call);
void LogPresent();
// The path an image handle was loaded by ("" for none).
std::string ImagePathOf(int image);
}  // namespace kit_internal

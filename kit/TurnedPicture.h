#pragma once
// Turning a picture about its centre on the CPU, pixel for pixel as SDL's software
// renderer does it (bilinear inside, a hard edge half a pixel in, nothing outside),
// so that the kit can keep turned pictures and reuse them instead of turning every
// draw again. Pixels are 32-bit, four 8-bit channels interpolated alike.
#include <cstdint>

namespace kit_internal {

// Where the turned picture lands, relative to the top-left of the unturned one.
struct TurnBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// How far from the centre of a w x h picture any pixel of it, turned to any angle, can
// be more than see-through: the farthest pixel with some alpha, plus the reach of
// the blend of four neighbours. For a round picture it is its radius, not its corners.
double TurnReach(const std::uint32_t* pixels, int w, int h, int pitchPixels);

// The box that holds a w x h picture turned clockwise by `degrees` about its centre;
// with `reach` > 0, only the part of it within that distance of the centre.
TurnBox TurnedBox(int w, int h, double degrees, double reach = 0.0);

// Writes the picture turned clockwise by `degrees` (flipped left to right first when
// `flip`) into `out`, which has room for box.w x box.h pixels; every pixel of the box
// is written, those outside the picture (or beyond `reach`, when > 0) as 0
// (see-through black).
void TurnPicture(const std::uint32_t* pixels, int w, int h, int pitchPixels, double degrees, bool flip,
                 const TurnBox& box, std::uint32_t* out, int outPitchPixels, double reach = 0.0);

}  // namespace kit_internal

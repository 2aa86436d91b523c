#pragma once
// Cutting a picture with see-through parts into the rectangles worth drawing. A
// turned box is up to half see-through (its corners), a line of text mostly (around
// and between its letters), and SDL's blender reads every pixel of what it is given,
// see-through or not, and blends even the fully opaque ones one at a time. Drawn as
// bands of rows, each cut to where its pixels have alpha, with the run that is opaque
// in every row of the band copied instead of blended, a crate at rest costs a
// fraction of its whole box, and every pixel lands exactly as before.
#include <cstdint>
#include <vector>

namespace kit_internal {

// One rectangle of a picture, in its own pixels (a turn's from the top-left of its
// turned box); `blend` false when every pixel in it is fully opaque.
struct DrawPiece {
    std::int16_t x = 0, y = 0, w = 0, h = 0;
    bool blend = true;
};

// Pieces that together hold every pixel of the w x h picture with any alpha, none
// overlapping another, blended pieces before opaque ones. Band heights are chosen
// for the fewest instructions SDL will spend on them, calls included.
std::vector<DrawPiece> PiecesOf(const std::uint32_t* pixels, int w, int h, int pitchPixels);

}  // namespace kit_internal

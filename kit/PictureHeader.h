#pragma once
// A picture's size from the first bytes of its file, without decoding it: the
// kit hands out a handle at once and decodes the pixels when they are first drawn.
#include <cstddef>

namespace kit_internal {

// The most bytes PictureSize looks at: a JPEG's size may follow its metadata.
constexpr std::size_t kPictureHeaderBytes = 64 * 1024;

// Width and height of a BMP, PNG or JPEG from the start of its file (up to
// kPictureHeaderBytes of it). False for anything else, a header cut short, or a
// size of zero: such a file is decoded whole to find out.
bool PictureSize(const unsigned char* bytes, std::size_t count, int* width, int* height);

}  // namespace kit_internal

/*
 * Finds a picture's width and height by reading fixed header fields, without touching pixels.
 * PictureSize tries the BMP, PNG and JPEG readers in turn; each checks its signature and the byte
 * count before it writes a size, so one that refuses leaves nothing behind for the next. The range
 * check is shared, and the caller's width and height are written only on success.
 */
#include "kit/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

namespace kit_internal {
namespace {

// Lowest byte first: 84 03 gives 0x0384, 900. The caller has checked that the bytes are there, at
// most four.
std::uint32_t Little(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

std::uint32_t Big(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

bool Bmp(const unsigned char* b, std::size_t n, long* w, long* h) {
    if (n < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t infoSize = Little(b + 14, 4);
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
        *w = Little(b + 18, 2);
        *h = Little(b + 20, 2);
        return true;
    }
    if (infoSize < 40) return false;
    *w = static_cast<std::int32_t>(Little(b + 18, 4));
    *h = std::labs(static_cast<std::int32_t>(Little(b + 22, 4)));  // negative: rows from the top
    return true;
}

bool Png(const unsigned char* b, std::size_t n, long* w, long* h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The height, the last field read, ends at byte 23.
    if (n < 24) return false;
    for (int i = 0; i < 8; ++i) {
        if (b[i] != kSignature[i]) return false;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    *w = Big(b + 16, 4);
    *h = Big(b + 20, 4);
    return true;
}

// Walks the JPEG's segments to its frame header (SOF0 to SOF15, which are not
// DHT, JPG or DAC).
bool Jpeg(const unsigned char* b, std::size_t n, long* w, long* h) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t at = 2;
    // A marker and its length take four bytes, so both can be read below.
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame
        const std::size_t length = Big(b + at + 2, 2);
        if (length < 2) return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > n) return false;
            *h = Big(b + at + 5, 2);
            *w = Big(b + at + 7, 2);
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool PictureSize(const unsigned char* bytes, std::size_t count, int* width, int* height) {
    long w = 0, h = 0;
    if (!Bmp(bytes, count, &w, &h) && !Png(bytes, count, &w, &h) && !Jpeg(bytes, count, &w, &h)) return false;
    constexpr long kLargest = 1 << 15;
    // Also refuses a BMP's negative width, and a PNG size too big for a 32-bit long, which turns
    // negative.
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace kit_internal

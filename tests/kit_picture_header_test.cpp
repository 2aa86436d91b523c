// A picture's size read from the first bytes of its file, before any decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/PictureHeader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low size bytes of value at offset at. The buffer grows when it is too short and the
// gap fills with zeros, so fields can be set straight at their file offsets. 320 is 0x140: four
// little-endian bytes give 40 01 00 00, while 1000 in two big-endian bytes gives 03 E8.
void Put(Bytes& b, std::size_t at, unsigned value, int size, bool bigEndian) {
    if (b.size() < at + size) b.resize(at + size);
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        b[at + i] = static_cast<unsigned char>(value >> shift);
    }
}

// The info header's own length, stored at offset 14, decides the layout: 12 means two-byte sizes
// at 18 and 20, anything else four-byte sizes at 18 and 22. A negative height keeps its two's
// complement bits through the cast, so -23 is stored as 0xFFFFFFE9.
Bytes Bmp(int infoSize, int width, int height) {
    Bytes b{'B', 'M'};
    Put(b, 14, static_cast<unsigned>(infoSize), 4, false);
    if (infoSize == 12) {
        Put(b, 18, static_cast<unsigned>(width), 2, false);
        Put(b, 20, static_cast<unsigned>(height), 2, false);
    } else {
        Put(b, 18, static_cast<unsigned>(width), 4, false);
        Put(b, 22, static_cast<unsigned>(height), 4, false);
    }
    // Ends the file right after its headers, with no pixel data: a 108-byte info header makes 122
    // bytes in all.
    b.resize(14 + infoSize);
    return b;
}

Bytes Png(unsigned width, unsigned height) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    Put(b, 16, width, 4, true);
    Put(b, 20, height, 4, true);
    return b;
}

// Start of image, then the given segments: {marker, payload size}.
Bytes Jpeg(const std::vector<std::pair<unsigned char, int>>& segments, int width, int height) {
    Bytes b{0xFF, 0xD8};
    for (const auto& [marker, size] : segments) {
        const std::size_t at = b.size();
        b.push_back(0xFF);
        b.push_back(marker);
        // A segment's length counts its own two bytes but not the marker. A payload of 14 is
        // stored as 16, and the next segment begins 18 bytes after this one's 0xFF.
        Put(b, at + 2, static_cast<unsigned>(size + 2), 2, true);
        b.resize(at + 4 + size, 0);
        // 0xC4 lies inside the range of frame markers but carries Huffman tables, so it gets no
        // size. In a real frame header one precision byte follows the length, which puts the
        // height at offset 5 and the width after it.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4) {  // a frame header
            Put(b, at + 5, static_cast<unsigned>(height), 2, true);
            Put(b, at + 7, static_cast<unsigned>(width), 2, true);
        }
    }
    return b;
}

TEST(PictureHeader, GivesTheSizeOfEachKindOrNothing) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool found;
        int width, height;
    };
    // Twenty bytes keep the signature and the width but lose the height, which starts at offset
    // 20.
    const Bytes cutPng = [] { Bytes b = Png(10, 10); b.resize(20); return b; }();
    const Case cases[] = {
        {"BMP with a V4 header", Bmp(108, 320, 200), true, 320, 200},
        {"BMP stored from the top", Bmp(40, 37, -23), true, 37, 23},
        {"BMP with the old OS/2 header", Bmp(12, 64, 48), true, 64, 48},
        {"PNG", Png(900, 600), true, 900, 600},
        {"baseline JPEG after its metadata", Jpeg({{0xE0, 14}, {0xE1, 3000}, {0xDB, 65}, {0xC0, 15}}, 1000, 40), true,
         1000, 40},
        {"progressive JPEG past its tables", Jpeg({{0xC4, 30}, {0xC2, 15}}, 17, 5), true, 17, 5},
        {"JPEG with its scan before any frame", Jpeg({{0xDA, 10}, {0xC0, 15}}, 8, 8), false, 0, 0},
        {"PNG cut short", cutPng, false, 0, 0},
        {"BMP of no width", Bmp(40, 0, 10), false, 0, 0},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, false, 0, 0},
        {"nothing", Bytes{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        EXPECT_EQ(kit_internal::PictureSize(c.bytes.data(), c.bytes.size(), &width, &height), c.found) << c.name;
        // The two sizes are only compared when one was to be found; after a refusal their values
        // are left open.
        if (!c.found) continue;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

}  // namespace

#pragma once
// Writers for the picture formats the game reads: BMP (with or without an
// alpha channel) and JPEG. Pixels come in as straight (not premultiplied)
// RGBA rows, top row first.
#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, straight alpha
};

// 32-bit BMP with a BITMAPV5 header and an alpha mask, so that loaders keep the alpha.
bool WriteBmpWithAlpha(const std::string& path, const RgbaImage& image);
// 24-bit BMP for pictures that have no see-through part (half the size).
bool WriteBmpOpaque(const std::string& path, const RgbaImage& image);
// Baseline JPEG, fixed quality, no time stamps or other variable fields.
bool WriteJpeg(const std::string& path, const RgbaImage& image, int quality);

#pragma once
// A started kit with no pacing, and small BMP pictures written on the spot, so
// that what is drawn can be read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "kit/Kit.h"
#include "kit/KitTesting.h"

namespace kit_fixture {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Writes a 32-bit top-down BMP with an alpha channel; pixels are 0xAARRGGBB, row by row.
inline void WriteBmp(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t headerSize = 14 + 108;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(width * height * 4);
    put('B' | ('M' << 8), 2);
    put(headerSize + dataSize, 4);
    put(0, 4);
    put(headerSize, 4);
    put(108, 4);                                  // the header that carries colour masks
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(-height), 4);  // negative: rows from the top
    put(1, 2);
    put(32, 2);
    put(3, 4);                                    // bit fields
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    put(0x00FF0000, 4);
    put(0x0000FF00, 4);
    put(0x000000FF, 4);
    put(0xFF000000, 4);
    put(0x73524742, 4);                           // sRGB
    for (int i = 0; i < 12; ++i) put(0, 4);       // end points and gamma, unused
    for (std::uint32_t pixel : pixels) put(pixel, 4);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr) << file;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A width x height picture of one opaque colour.
inline void WriteSolidBmp(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    WriteBmp(file, width, height, std::vector<std::uint32_t>(width * height, 0xFF000000u | rgb));
}

inline int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Colours equal within a small tolerance per channel (blending rounds).
inline ::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each test gets a fresh kit and a folder of pictures under the working folder,
// reached with the game's backslash paths.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        kit_test::SetPacing(false);
        ASSERT_EQ(InitializeKit(), 0) << KitError();
        SetClearColor(255, 255, 255);
        ClearScreen();
    }
    void TearDown() override {
        kit_test::SetSoftwareSupersampling(false);
        ShutdownKit();
        std::filesystem::remove_all(Folder());
    }
    static std::filesystem::path File(const char* utf8Name) {
        return std::filesystem::path(Folder()) / std::filesystem::u8path(utf8Name);
    }
    // The game's way of naming it: backslashes.
    static std::string GamePath(const char* utf8Name) { return Folder() + "\\" + utf8Name; }
    static std::uint32_t Pixel(int x, int y) { return kit_test::ReadScreenPixel(x, y); }

    // One folder per process: test processes may run side by side.
    static std::string Folder() { return "kit_fixture_" + std::to_string(getpid()); }
};

}  // namespace kit_fixture

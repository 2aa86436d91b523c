#pragma once
// Small sound files written by tests: a sine tone as 16-bit mono PCM WAV.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

inline std::string WriteToneWav(const std::filesystem::path& file, double seconds,
                                double hz = 440.0, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        pcm[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate));
    }
    const std::uint32_t dataBytes = samples * 2;
    auto u32 = [](std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [](std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite("RIFF", 1, 4, f);
    u32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(f, 16);
    u16(f, 1);  // PCM
    u16(f, 1);  // mono
    u32(f, rate);
    u32(f, rate * 2);
    u16(f, 2);
    u16(f, 16);
    std::fwrite("data", 1, 4, f);
    u32(f, dataBytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
    return file.string();
}

// A solid-colour 24-bit BMP of the given size.
inline std::string WriteSolidBmp(const std::filesystem::path& file, int w, int h,
                                 std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t dataBytes = rowBytes * h;
    auto u32 = [](std::FILE* f, std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [](std::FILE* f, std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::filesystem::create_directories(file.parent_path());
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite("BM", 1, 2, f);
    u32(f, 54 + dataBytes);
    u32(f, 0);
    u32(f, 54);
    u32(f, 40);
    u32(f, w);
    u32(f, h);
    u16(f, 1);
    u16(f, 24);
    u32(f, 0);
    u32(f, dataBytes);
    u32(f, 2835);
    u32(f, 2835);
    u32(f, 0);
    u32(f, 0);
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = b;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = r;
    }
    for (int y = 0; y < h; ++y) std::fwrite(row.data(), 1, row.size(), f);
    std::fclose(f);
    return file.string();
}

/*
 * Writes small sound and picture files to disk for tests and returns their path. Each writer works
 * out its sizes first, because the headers state them before the data, then sends every field in
 * order through one file object. That object closes the file as the writer returns, so the caller
 * can open the path at once.
 */
#pragma once
// Small files written by tests: a sine tone as 16-bit mono PCM WAV, a solid BMP.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A new file written field by field, little-endian as WAV and BMP headers are.
class LittleEndianFile {
public:
    explicit LittleEndianFile(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        f = std::fopen(file.c_str(), "wb");
    }
    ~LittleEndianFile() {
        if (f) std::fclose(f);
    }
    // A copy would close the same FILE twice.
    LittleEndianFile(const LittleEndianFile&) = delete;
    LittleEndianFile& operator=(const LittleEndianFile&) = delete;
    void Bytes(const void* data, std::size_t count) {
        if (f) std::fwrite(data, 1, count, f);
    }
    // Copies the value's bytes as they lie in memory, so the order relies on a little-endian
    // machine.
    void U32(std::uint32_t v) { Bytes(&v, 4); }
    void U16(std::uint16_t v) { Bytes(&v, 2); }

private:
    std::FILE* f = nullptr;
};

inline std::string WriteToneWav(const std::filesystem::path& file, double seconds,
                                double hz = 440.0, int rate = 22050) {
    // The fraction is dropped: 0.5 s at 22050 Hz gives 11025 samples, 22050 data bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        pcm[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate));
    }
    const std::uint32_t dataBytes = samples * 2;
    LittleEndianFile out(file);
    out.Bytes("RIFF", 4);
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's
    // header.
    out.U32(36 + dataBytes);
    out.Bytes("WAVEfmt ", 8);
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(1);  // mono
    out.U32(rate);
    out.U32(rate * 2);
    out.U16(2);
    out.U16(16);
    out.Bytes("data", 4);
    out.U32(dataBytes);
    out.Bytes(pcm.data(), pcm.size() * 2);
    return file.string();
}

// A solid-colour 24-bit BMP of the given size.
inline std::string WriteSolidBmp(const std::filesystem::path& file, int w, int h,
                                 std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Rows are padded to a multiple of 4 bytes: w = 3 needs 9 and takes 12.
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t dataBytes = rowBytes * h;
    LittleEndianFile out(file);
    out.Bytes("BM", 2);
    for (std::uint32_t v : {54 + dataBytes, 0u, 54u, 40u, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
        out.U32(v);
    out.U16(1);   // one plane
    out.U16(24);  // bits per pixel
    for (std::uint32_t v : {0u, dataBytes, 2835u, 2835u, 0u, 0u}) out.U32(v);
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = b;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = r;
    }
    // All rows are alike, so BMP's bottom-up order makes no difference.
    for (int y = 0; y < h; ++y) out.Bytes(row.data(), row.size());
    return file.string();
}

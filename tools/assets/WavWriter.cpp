/*
 * Builds a mono 16-bit PCM WAV file in memory, low byte first, and writes it in one go. The sizes
 * in the header follow from the sample count, so they are known before any sample is converted.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/assets/SoundFiles.h"

namespace {

std::int16_t ToPcm16(float v) {
    // Unclamped, a sample of 1.5 would become 49151, more than 16 signed bits hold; clamped, it
    // becomes 32767.
    const float clipped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and size field before it, 8 of the 44 header bytes: 100 samples
    // give 36 + 200 = 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);                // PCM
    PutU16(out, 1);                // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);  // bytes per second
    PutU16(out, 2);                // block align
    PutU16(out, 16);               // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) PutU16(out, static_cast<std::uint16_t>(ToPcm16(s)));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only here.
    return std::fclose(file) == 0 && ok;
}

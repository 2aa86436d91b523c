#pragma once
// Damaged recordings made on purpose: a good recording, then cut short, bits
// flipped, bytes changed (in the header above all), inserted or removed, counts
// made absurd, or noise.
// The reader must turn every one of them down with one line, or read it whole.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ScreenRow.h"

namespace replay_fuzz {

// One damaged copy of `good`, chosen by `rng`.
inline std::vector<std::uint8_t> Damage(const std::vector<std::uint8_t>& good, std::mt19937& rng) {
    std::vector<std::uint8_t> bytes = good;
    auto pick = [&rng](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 8) {
            case 0:  // cut short
                bytes.resize(pick(bytes.size() + 1));
                break;
            case 1:  // a flipped bit
                if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 2:  // a byte replaced
                if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<std::uint8_t>(rng());
                break;
            case 3:  // bytes inserted
                bytes.insert(bytes.begin() + static_cast<long>(pick(bytes.size() + 1)), 1 + rng() % 8,
                             static_cast<std::uint8_t>(rng()));
                break;
            case 4:  // bytes removed
                if (!bytes.empty()) {
                    const std::size_t at = pick(bytes.size());
                    bytes.erase(bytes.begin() + static_cast<long>(at),
                                bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1 + rng() % 8)));
                }
                break;
            case 5:  // an absurd count: a long run of continuation bytes
                bytes.insert(bytes.begin() + static_cast<long>(pick(bytes.size() + 1)), 4 + rng() % 12, 0xFF);
                break;
            case 6:  // a byte of the header changed: the format, the version, the seed, the
                     // first screen's name or number, the speed
                if (!bytes.empty()) bytes[pick(std::min<std::size_t>(bytes.size(), 40))] = static_cast<std::uint8_t>(rng());
                break;
            default:  // noise, with or without the right beginning
                bytes.resize(pick(256));
                for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
                if (rng() % 2 && bytes.size() >= 8) std::copy(good.begin(), good.begin() + 8, bytes.begin());
                break;
        }
    }
    return bytes;
}

// The game of a good recording written again in the current format, at half speed.
inline bool InCurrentFormat(const std::vector<std::uint8_t>& good, std::vector<std::uint8_t>* out, std::string* why) {
    auto reader = ReplayReader::Parse(good, why);
    if (!reader) return false;
    ReplayHeader header = reader->Header();
    header.formatVersion = kReplayFormatVersion;
    header.speed = 50;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("replay_fuzz-" + std::to_string(getpid()) + ".replay")).string();
    ReplayWriter writer;
    if (!writer.Open(path, header, why)) return false;
    for (long pass = 0; pass < reader->Passes(); ++pass) {
        writer.AddPass(reader->StateAt(pass));
        if (const auto fingerprint = reader->FingerprintAfter(pass)) writer.AddFingerprint(*fingerprint);
    }
    if (!writer.Finish(why)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) out->push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    std::remove(path.c_str());
    return true;
}

// Reads one damaged recording. A refusal must be one line; a recording read must
// give every pass it claims (the first ten thousand are asked for). Returns an
// empty string when all was well, else what went wrong.
inline std::string Check(const std::vector<std::uint8_t>& bytes, bool* accepted) {
    std::string why;
    auto reader = ReplayReader::Parse(bytes, &why);
    *accepted = reader.has_value();
    if (!reader) {
        if (why.empty()) return "refused without a reason";
        if (why.find('\n') != std::string::npos) return "a reason of more than one line: " + why;
        return "";
    }
    if (!FindScreenNamed(reader->Header().firstScreen)) return "it begins on a screen the game does not have";
    const long passes = std::min<long>(reader->Passes(), 10000);
    for (long pass = 0; pass < passes; ++pass) {
        const InputState state = reader->StateAt(pass);
        if (state.buttonsHeld & ~(kMouseButtons | TOUCH_FINGER)) return "a button that does not exist was read";
        reader->FingerprintAfter(pass);
    }
    return "";
}

}  // namespace replay_fuzz

#pragma once
// A recorded game: a header (format, game version, random seed, the first screen's
// name, the game's speed), the input state of every pass, and a world fingerprint every
// kFingerprintEvery passes. A change of speed during the game is a key in the input,
// so it replays at the same pass.
//
// The passes are coded as changes: a change names how many passes the state before
// it lasted and which fields differ (keys, buttons, cursor moves as small deltas),
// so a minute of idle play is a few hundred bytes, most of them fingerprints.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/InputRecord.h"

// The format written: 2 added the game speed, 3 the finger (TOUCH_FINGER) to the
// buttons, 4 names the first screen instead of numbering it and has a click act in
// the pass its button goes down, as a key does (up to 3 a screen saw it one pass
// later). Formats 1 (played at full speed), 2 (no finger) and 3 are still read:
// their screen numbers stand for the screens the table once numbered so, and their
// clicks replay a pass late, as they were played.
inline constexpr int kReplayFormatVersion = 4;
inline constexpr int kClicksInTheirPassFormat = 4;
inline constexpr int kOldestReplayFormat = 1;
inline constexpr int kFingerprintEvery = 60;  // passes: one a second

struct ReplayHeader {
    int formatVersion = kReplayFormatVersion;
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::string firstScreen = "opening-demo";  // a name of the screen table
    int speed = 100;  // percent at the start, one of the game's speeds (app/Progress.h)
};

// Writes a recording as the game plays: into "<path>.part", which Finish flushes
// to disk and renames to the path, so a finished recording is always whole.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // false with *error set when the file cannot be made.
    bool Open(const std::string& path, const ReplayHeader& header, std::string* error);
    // The input of the next pass.
    void AddPass(const InputState& state);
    // The world's fingerprint after the pass just added.
    void AddFingerprint(std::uint32_t fingerprint);
    // Ends the recording; false with *error set when it could not be written whole.
    bool Finish(std::string* error);

    long Passes() const { return passes; }
    bool IsOpen() const { return file != nullptr; }

private:
    void Put(const std::vector<std::uint8_t>& bytes);

    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;
    long passes = 0;               // passes added so far
    long lastChangePass = -1;      // the pass of the last change written
    long lastFingerprintPass = -1;
    InputState last;               // the state the file holds now
};

// A whole recording read and checked up front: a damaged file is turned down with
// one line saying why, before anything plays.
class ReplayReader {
public:
    // nullopt with *error set (one line, no file name) when the file cannot be used,
    // among others when it begins on a screen the game does not have.
    static std::optional<ReplayReader> Load(const std::string& path, std::string* error);
    static std::optional<ReplayReader> Parse(const std::vector<std::uint8_t>& bytes, std::string* error);

    const ReplayHeader& Header() const { return header; }
    long Passes() const { return totalPasses; }
    // The input of pass `pass` (0-based; passes are asked for in order).
    InputState StateAt(long pass);
    // The fingerprint recorded after `pass`, if one was.
    std::optional<std::uint32_t> FingerprintAfter(long pass) const;

private:
    struct Change {
        long pass;
        InputState state;
    };
    struct Mark {
        long pass;
        std::uint32_t fingerprint;
    };

    ReplayHeader header;
    std::vector<Change> changes;
    std::vector<Mark> fingerprints;
    long totalPasses = 0;
    std::size_t nextChange = 0;
    InputState current;
};

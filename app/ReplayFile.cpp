/*
 * Turns a game's input and world fingerprints into a compact byte stream and back. Writing goes
 * Open for the header, AddPass for each pass, AddFingerprint straight after the pass it belongs
 * to, then Finish for the end mark and the rename. Both directions store and rebuild pass numbers
 * as gaps counted from pass -1, so a gap is at least 1. Parse reads the fields in exactly the
 * order the writer puts them, so a change to one side needs the same change on the other. After a
 * successful Parse, StateAt and FingerprintAfter answer from two lists sorted by pass.
 */
#include "app/ReplayFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/Progress.h"
#include "app/ScreenRow.h"

namespace {

// Open writes these bytes first and Parse compares them before it reads anything else, the format
// number included.
constexpr std::uint8_t kMagic[8] = {'P', 'G', 'C', 'R', 'E', 'P', 0x1A, '\n'};
// One tag byte opens each record. Records carry no length, so a reader that meets an unknown tag
// cannot skip it and has to give up.
constexpr std::uint8_t kChangeTag = 'C';
constexpr std::uint8_t kFingerprintTag = 'F';
constexpr std::uint8_t kEndTag = 'E';

// Which fields a change sets.
constexpr std::uint8_t kKeysChanged = 1;
constexpr std::uint8_t kButtonsChanged = 2;
constexpr std::uint8_t kXChanged = 4;
constexpr std::uint8_t kYChanged = 8;

// Bounds a recording stays within; anything past them is damage, not a game.
constexpr long kMaxFileBytes = 8L << 20;              // a busy hour is under 2 MB
// Comes to 36,288,000 passes at 60 a second, which fits a 32-bit long.
constexpr long kMaxPasses = 60L * 60 * 60 * 24 * 7;   // a week of play
constexpr int kMaxCursor = 1 << 20;                   // pixels, either way
// The writer cuts longer texts to these lengths and the reader refuses longer ones, so lowering
// either limit makes recordings that were fine before unreadable.
constexpr std::size_t kMaxVersionLength = 64;
constexpr std::size_t kMaxScreenNameLength = 64;
constexpr int kFirstNamedScreenFormat = 4;  // before it, the first screen was a number
// The lowest kKeyCount bits set. The shift needs kKeyCount to stay below 64.
constexpr KeyMask kAllKeys = static_cast<KeyMask>((1ull << kKeyCount) - 1);
constexpr std::uint8_t kAllButtons = kMouseButtons | TOUCH_FINGER;
constexpr std::uint8_t kFormat2Buttons = kMouseButtons;  // before the finger was kept

// Seven bits a byte, lowest first, with the top bit set on every byte but the last. 300 (0x12C)
// gives 0xAC, then 300 >> 7 = 2 gives 0x02. Zero still takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// Folds the sign into the lowest bit, so small moves either way stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. Without it, a negative delta would fill all ten bytes.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// Reads the file's bytes in order; every read checks that the bytes are there.
class Cursor {
public:
    // Keeps a reference, not a copy, so the vector has to outlive the cursor.
    explicit Cursor(const std::vector<std::uint8_t>& data) : bytes(data) {}

    bool AtEnd() const { return at >= bytes.size(); }
    std::size_t Offset() const { return at; }

    // At the end of the data it returns false and leaves both *out and the position as they were.
    bool Byte(std::uint8_t* out) {
        if (at >= bytes.size()) return false;
        *out = bytes[at++];
        return true;
    }
    // At most 64 bits in at most ten bytes.
    bool Varint(std::uint64_t* out) {
        std::uint64_t value = 0;
        // Shifts run 0, 7, ... 63, which makes ten bytes. If the tenth still has its top bit set,
        // the loop runs out and the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(&b)) return false;
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                *out = value;
                return true;
            }
        }
        return false;
    }
    // Undoes ZigZag: the raw value 5 gives 5 >> 1 = 2, and its low bit makes the mask -1, so 2 ^
    // -1 = -3.
    bool Signed(std::int64_t* out) {
        std::uint64_t raw = 0;
        if (!Varint(&raw)) return false;
        *out = static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

// Returns false so that a caller can report and give up in one statement. A null error is allowed
// and drops the text.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// --- writing ---------------------------------------------------------------

ReplayWriter::~ReplayWriter() {
    // Finish clears `file`, so this runs only for a recording that was opened and never finished,
    // and its partial file is thrown away.
    if (file) {
        std::fclose(file);
        std::remove((path + ".part").c_str());
    }
}

bool ReplayWriter::Open(const std::string& target, const ReplayHeader& header, std::string* error) {
    path = target;
    file = std::fopen((path + ".part").c_str(), "wb");
    if (!file) return Fail(error, "cannot write " + path + ".part: " + std::strerror(errno));
    // The header is gathered in memory and handed to Put in one piece. A failed write there does
    // not make Open fail; it is remembered and comes out in Finish.
    std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    PutVarint(bytes, static_cast<std::uint64_t>(header.formatVersion));
    const std::string version = header.gameVersion.substr(0, kMaxVersionLength);
    PutVarint(bytes, version.size());
    bytes.insert(bytes.end(), version.begin(), version.end());
    PutVarint(bytes, header.seed);
    if (header.formatVersion >= kFirstNamedScreenFormat) {
        const std::string name = header.firstScreen.substr(0, kMaxScreenNameLength);
        PutVarint(bytes, name.size());
        bytes.insert(bytes.end(), name.begin(), name.end());
    } else {
        // Older formats hold a number here. A name the table lacks is written as 0, which Parse
        // never matches to a screen.
        const ScreenRow* row = FindScreenNamed(header.firstScreen);
        PutVarint(bytes, static_cast<std::uint64_t>(row ? row->legacyNumber : 0));
    }
    // Format 1 has no speed field, and Parse looks for one only from format 2 on, so writing it
    // there would shift everything after it.
    if (header.formatVersion >= 2) PutVarint(bytes, static_cast<std::uint64_t>(header.speed));
    Put(bytes);
    return true;
}

// The first failure sticks: later calls do nothing, so the file gets no record after a gap, and
// Finish reports the trouble. Callers need not check each write.
void ReplayWriter::Put(const std::vector<std::uint8_t>& bytes) {
    if (!file || failed) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failed = true;
}

void ReplayWriter::AddPass(const InputState& state) {
    // The pass is counted even when nothing changed, since that count becomes the next gap and the
    // total in the end mark.
    const long pass = passes++;
    if (state == last) return;
    std::vector<std::uint8_t> bytes{kChangeTag};
    // A first change in pass 0 gives 0 - (-1) = 1. A next one in pass 5 gives 5.
    PutVarint(bytes, static_cast<std::uint64_t>(pass - lastChangePass));
    // Names the fields that follow, which come in the fixed order keys, buttons, x, y. Keys and
    // buttons are stored whole, the cursor as its move since the last change written.
    const std::uint8_t fields = (state.keysHeld != last.keysHeld ? kKeysChanged : 0) |
                                (state.buttonsHeld != last.buttonsHeld ? kButtonsChanged : 0) |
                                (state.mouseX != last.mouseX ? kXChanged : 0) |
                                (state.mouseY != last.mouseY ? kYChanged : 0);
    bytes.push_back(fields);
    if (fields & kKeysChanged) PutVarint(bytes, state.keysHeld);
    if (fields & kButtonsChanged) bytes.push_back(state.buttonsHeld);
    // Widened to 64 bits before subtracting, so that two far-apart int positions cannot overflow.
    if (fields & kXChanged) PutVarint(bytes, ZigZag(static_cast<std::int64_t>(state.mouseX) - last.mouseX));
    if (fields & kYChanged) PutVarint(bytes, ZigZag(static_cast<std::int64_t>(state.mouseY) - last.mouseY));
    Put(bytes);
    last = state;
    lastChangePass = pass;
}

void ReplayWriter::AddFingerprint(std::uint32_t fingerprint) {
    // The pass just added. Before any pass this is -1, and a second call for the same pass gives
    // the same number; the next line drops both, as a gap of 0 would be refused on reading. After
    // 60 passes it is 59, stored as a gap of 60.
    const long pass = passes - 1;
    if (pass <= lastFingerprintPass) return;
    std::vector<std::uint8_t> bytes{kFingerprintTag};
    PutVarint(bytes, static_cast<std::uint64_t>(pass - lastFingerprintPass));
    // Always four bytes, lowest first, whatever the machine's own byte order.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(fingerprint >> (8 * i)));
    Put(bytes);
    lastFingerprintPass = pass;
    // Once a second on its way to disk: a game that dies still leaves most of itself.
    if (file && !failed && std::fflush(file) != 0) failed = true;
}

bool ReplayWriter::Finish(std::string* error) {
    if (!file) return Fail(error, "no recording was open");
    std::vector<std::uint8_t> bytes{kEndTag};
    PutVarint(bytes, static_cast<std::uint64_t>(passes));
    Put(bytes);
    const std::string part = path + ".part";
    // fflush hands the buffered bytes to the system and fsync waits until they reach the disk.
    // Both come before the rename, so the final name never points at data that is not there yet.
    bool whole = !failed && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Kept now because fclose may overwrite errno.
    const int savedErrno = errno;
    // fclose stands first so that it runs even when something failed already; the other way round,
    // && would skip it and leave the file open.
    whole = std::fclose(file) == 0 && whole;
    // Tells the destructor there is nothing left to close or remove, and makes a second Finish
    // fail.
    file = nullptr;
    if (!whole) {
        std::remove(part.c_str());
        return Fail(error, "could not write " + path + ": " + std::strerror(savedErrno ? savedErrno : EIO));
    }
    // The partial file lies next to its target, so this is a rename within one folder, and it
    // replaces an older recording of that name in one step.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(part.c_str());
        return Fail(error, "could not write " + path + ": " + why);
    }
    return true;
}

// --- reading ---------------------------------------------------------------

std::optional<ReplayReader> ReplayReader::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, std::string("cannot open it: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // many bytes arrived. The size is checked after each chunk, so an oversized file is given up
    // early rather than read whole.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (static_cast<long>(bytes.size()) > kMaxFileBytes) {
            Fail(error, "too large to be a recording (over 8 MB)");
            return std::nullopt;
        }
    }
    // Running into the end of the file sets only the eof and fail bits; bad means a real read
    // error.
    if (in.bad()) {
        Fail(error, "could not be read");
        return std::nullopt;
    }
    return Parse(bytes, error);
}

std::optional<ReplayReader> ReplayReader::Parse(const std::vector<std::uint8_t>& bytes, std::string* error) {
    // Checked here as well because Parse can be called on bytes that did not come through Load.
    if (static_cast<long>(bytes.size()) > kMaxFileBytes) {
        Fail(error, "too large to be a recording (over 8 MB)");
        return std::nullopt;
    }
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        Fail(error, "not a recording of this game");
        return std::nullopt;
    }
    ReplayReader reader;
    Cursor cursor(bytes);
    // Steps over the bytes just compared, so that Offset counts from the start of the file in the
    // messages below.
    for (std::size_t i = 0; i < sizeof kMagic; ++i) {
        std::uint8_t skip = 0;
        cursor.Byte(&skip);
    }
    // The offset is where reading stopped, just past the last byte taken, not where the faulty
    // field began.
    auto damaged = [&](const char* what) {
        Fail(error, std::string("damaged at byte ") + std::to_string(cursor.Offset()) + ": " + what);
        return std::nullopt;
    };

    std::uint64_t format = 0, versionLength = 0, seed = 0;
    if (!cursor.Varint(&format)) return damaged("the header ends early");
    if (format < kOldestReplayFormat || format > kReplayFormatVersion) {
        Fail(error, "recorded in format " + std::to_string(format) + "; this game reads formats " +
                        std::to_string(kOldestReplayFormat) + " to " + std::to_string(kReplayFormatVersion));
        return std::nullopt;
    }
    if (!cursor.Varint(&versionLength)) return damaged("the header ends early");
    // Checked before the loop, so a damaged length cannot make it collect a long text.
    if (versionLength > kMaxVersionLength) return damaged("the game version is too long");
    for (std::uint64_t i = 0; i < versionLength; ++i) {
        std::uint8_t c = 0;
        if (!cursor.Byte(&c)) return damaged("the header ends early");
        if (c < 0x20 || c > 0x7E) return damaged("the game version is not text");
        reader.header.gameVersion.push_back(static_cast<char>(c));
    }
    if (!cursor.Varint(&seed)) return damaged("the header ends early");
    if (seed > 0xFFFFFFFFu) return damaged("the random seed is out of range");
    const ScreenRow* first = nullptr;
    if (format >= kFirstNamedScreenFormat) {
        std::uint64_t nameLength = 0;
        if (!cursor.Varint(&nameLength)) return damaged("the header ends early");
        if (nameLength == 0 || nameLength > kMaxScreenNameLength) return damaged("the first screen's name is unreadable");
        std::string name;
        for (std::uint64_t i = 0; i < nameLength; ++i) {
            std::uint8_t c = 0;
            if (!cursor.Byte(&c)) return damaged("the header ends early");
            // Stricter than the version text above: a screen name may not hold a space (0x20)
            // either.
            if (c < 0x21 || c > 0x7E) return damaged("the first screen's name is not text");
            name.push_back(static_cast<char>(c));
        }
        // An unknown name gets its own message, without "damaged", because the recording itself
        // may be perfectly whole.
        first = FindScreenNamed(name);
        if (!first) {
            Fail(error, "it begins on a screen named \"" + name + "\", which this game does not have");
            return std::nullopt;
        }
    } else {
        std::uint64_t number = 0;
        if (!cursor.Varint(&number)) return damaged("the header ends early");
        // Number 0 matches nothing, so a row whose legacyNumber is 0 cannot be picked by an old
        // recording.
        for (const ScreenRow& row : ScreenTable()) {
            if (number != 0 && static_cast<std::uint64_t>(row.legacyNumber) == number) first = &row;
        }
        if (!first) return damaged("the first screen does not exist");
    }
    std::uint64_t speed = kFullSpeed;  // format 1 played at full speed
    if (format >= 2) {
        if (!cursor.Varint(&speed)) return damaged("the header ends early");
        // Only an exact match passes, so the cast to int below cannot lose anything.
        if (std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), speed) == std::end(kGameSpeeds))
            return damaged("the game speed is not one of the game's");
    }
    reader.header.speed = static_cast<int>(speed);
    reader.header.formatVersion = static_cast<int>(format);
    reader.header.seed = static_cast<std::uint32_t>(seed);
    // Recordings that gave a number get the name of the matched row, so users of the header see a
    // name in every format.
    reader.header.firstScreen = first->name;

    // The same starting point as the writer's, so a first gap of 1 means pass 0.
    long lastChange = -1, lastFingerprint = -1;
    InputState state;
    // Leaves only by a return: the reader at a sound end mark, or an error.
    for (;;) {
        std::uint8_t tag = 0;
        if (!cursor.Byte(&tag)) return damaged("it ends before its end mark (cut short?)");
        if (tag == kEndTag) {
            std::uint64_t total = 0;
            if (!cursor.Varint(&total)) return damaged("the end mark is cut short");
            if (total > static_cast<std::uint64_t>(kMaxPasses)) return damaged("more passes than a week of play");
            // Passes count from 0, so the total must be larger than the last pass named: a change
            // in pass 59 needs a total of at least 60.
            if (static_cast<long>(total) <= std::max(lastChange, lastFingerprint))
                return damaged("the pass count is smaller than the passes recorded");
            if (!cursor.AtEnd()) return damaged("there is more after the end mark");
            reader.totalPasses = static_cast<long>(total);
            return reader;
        }
        std::uint64_t gap = 0;
        if (tag == kChangeTag) {
            if (!cursor.Varint(&gap)) return damaged("a change is cut short");
            // Compared before anything is added, so a huge gap cannot overflow lastChange.
            // Refusing 0 keeps the passes strictly rising, which both lookups at the end rely on.
            if (gap == 0 || gap > static_cast<std::uint64_t>(kMaxPasses - lastChange))
                return damaged("a change is out of order");
            std::uint8_t fields = 0;
            if (!cursor.Byte(&fields)) return damaged("a change is cut short");
            // The writer never sends a change without a field, and an unknown bit would mean data
            // of unknown length behind it.
            if (fields == 0 || (fields & ~(kKeysChanged | kButtonsChanged | kXChanged | kYChanged)))
                return damaged("a change names unknown fields");
            if (fields & kKeysChanged) {
                std::uint64_t keys = 0;
                if (!cursor.Varint(&keys)) return damaged("a change is cut short");
                if (keys & ~static_cast<std::uint64_t>(kAllKeys)) return damaged("a key that the game does not have");
                state.keysHeld = static_cast<KeyMask>(keys);
            }
            if (fields & kButtonsChanged) {
                std::uint8_t buttons = 0;
                if (!cursor.Byte(&buttons)) return damaged("a change is cut short");
                // The finger came with format 3, so in an older recording its bit counts as
                // damage.
                if (buttons & ~(format < 3 ? kFormat2Buttons : kAllButtons))
                    return damaged("a mouse button that the game does not have");
                state.buttonsHeld = buttons;
            }
            // x comes before y, as written; each is read only if its bit is set.
            for (int* coordinate : {&state.mouseX, &state.mouseY}) {
                const std::uint8_t bit = coordinate == &state.mouseX ? kXChanged : kYChanged;
                if (!(fields & bit)) continue;
                std::int64_t delta = 0;
                if (!cursor.Signed(&delta)) return damaged("a change is cut short");
                // The longest legal move goes from one edge to the other, twice kMaxCursor.
                // Bounding the delta first keeps the sum below from overflowing.
                if (delta < -2 * kMaxCursor || delta > 2 * kMaxCursor) return damaged("the cursor jumps too far");
                const std::int64_t moved = *coordinate + delta;
                if (moved < -kMaxCursor || moved > kMaxCursor) return damaged("the cursor leaves any screen");
                *coordinate = static_cast<int>(moved);
            }
            lastChange += static_cast<long>(gap);
            // Stores the full state, not only the fields that changed: `state` carries the rest
            // over from one change to the next.
            reader.changes.push_back({lastChange, state});
        } else if (tag == kFingerprintTag) {
            if (!cursor.Varint(&gap)) return damaged("a fingerprint is cut short");
            if (gap == 0 || gap > static_cast<std::uint64_t>(kMaxPasses - lastFingerprint))
                return damaged("a fingerprint is out of order");
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i) {
                std::uint8_t b = 0;
                if (!cursor.Byte(&b)) return damaged("a fingerprint is cut short");
                value |= static_cast<std::uint32_t>(b) << (8 * i);
            }
            lastFingerprint += static_cast<long>(gap);
            reader.fingerprints.push_back({lastFingerprint, value});
        } else {
            return damaged("an unknown mark");
        }
    }
}

// Moves forward through the changes and never back, so an earlier pass asked for later gets the
// newer state. With changes in passes 0 and 5, passes 0 to 4 return the first and pass 5 on the
// second. Before the first change it returns the default state, which is also what the writer
// starts from.
InputState ReplayReader::StateAt(long pass) {
    while (nextChange < changes.size() && changes[nextChange].pass <= pass) current = changes[nextChange++].state;
    return current;
}

std::optional<std::uint32_t> ReplayReader::FingerprintAfter(long pass) const {
    // Finds the first mark at or after `pass`. With marks at 59 and 119, asking for 60 lands on
    // 119, which is not equal, so nothing is returned.
    const auto it = std::lower_bound(fingerprints.begin(), fingerprints.end(), pass,
                                     [](const Mark& mark, long p) { return mark.pass < p; });
    if (it == fingerprints.end() || it->pass != pass) return std::nullopt;
    return it->fingerprint;
}

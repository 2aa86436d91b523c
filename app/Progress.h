#pragma once
// What the game remembers of a player between runs: a few settings and, for every
// level that keeps a record, whether it was cleared and its best score, and
// whether that was done with the assist (the game slowed down). The
// record is kept as a few lines of text (see FormatProgress): small, readable by
// a person, with its format's version on the first line and "end" on the last,
// so that a file cut short is never taken for a smaller record.
#include <map>
#include <string>
#include <string_view>
#include <vector>


// A level that keeps a record, and its name in the file: every level of the screen
// table; a demolition level keeps a best score, the others whether they were cleared.
struct KeptLevel {
    int formId;
    std::string name;
    bool scored;  // keeps a best score (demolition) instead of a clear
};
// In the screen table's order, which is the order of the file's lines.
const std::vector<KeptLevel>& KeptLevels();

// The format this game writes and the newest it reads. Format 2 added the game
// speed and the assisted records, format 3 the language line, which a record may
// leave out; format 4 keeps records of levels this game does not have (the player's
// own levels, "own/<file>", and levels of other versions). Older files read as they are.
constexpr int kProgressFormat = 4;
// A record's level name, and how many records a file may hold: far more than any
// player makes, few enough that a hostile file stays small.
constexpr std::size_t kLongestLevelName = 80;
constexpr std::size_t kMostLevelRecords = 512;
// No score the game makes comes near this; a larger one is damage.
constexpr int kHighestScore = 1000;

// The assist: the game's speed in percent, full speed first. The world still steps
// once per pass; the passes come slower. The level-select's key steps through them.
inline constexpr int kGameSpeeds[] = {100, 75, 50};
constexpr int kFullSpeed = 100;
// The speed after `speed` in kGameSpeeds, round to full speed again.
int NextGameSpeed(int speed);

class PlayerProgress {
public:
    bool muted = false;
    bool fullscreen = false;
    // The language the player chose ("en"); empty until one is chosen, when the
    // system's preference decides.
    std::string language;
    int speed = kFullSpeed;  // one of kGameSpeeds
    // Whatever is cleared or scored now is done with the assist.
    bool Assisted() const { return speed != kFullSpeed; }

    bool Cleared(int formId) const { return Cleared(NameOf(formId)); }
    // Cleared only with the assist so far.
    bool ClearedWithAssist(int formId) const { return ClearedWithAssist(NameOf(formId)); }
    // The best score made on a level, -1 before the first.
    int BestScore(int formId) const { return BestScore(NameOf(formId)); }
    // The best score was made with the assist.
    bool BestWithAssist(int formId) const { return BestWithAssist(NameOf(formId)); }
    // The same by the level's name in the record (a level the screen table does not
    // hold, such as the player's own "own/<file>", has only its name).
    bool Cleared(std::string_view level) const;
    bool ClearedWithAssist(std::string_view level) const;
    int BestScore(std::string_view level) const;
    bool BestWithAssist(std::string_view level) const;
    // Only levels that keep a clear; true when the record grew: the level was not
    // cleared before, or only with the assist and now without it.
    bool MarkCleared(int formId, bool assisted = false);
    // Only levels that keep a score; true when it beats the best so far (the first
    // score counts as a best). A score at full speed beats any made with the assist;
    // among scores both made so, or both not, the higher one is better. Negative
    // scores are not scores.
    bool OfferScore(int formId, int score, bool assisted = false);
    // By name, for a level the screen table does not hold: the caller knows whether it
    // keeps a clear or a score. False also for a name no record may have, and for a
    // new name once the record holds kMostLevelRecords levels.
    bool MarkClearedNamed(std::string_view level, bool assisted = false);
    bool OfferScoreNamed(std::string_view level, int score, bool assisted = false);
    // Every level back to not played; the settings stay.
    void ForgetLevels();
    // Takes in what `other` has more of: its clears and any better scores. Never
    // takes anything away, and leaves the settings alone.
    void TakeBestOf(const PlayerProgress& other);

    bool operator==(const PlayerProgress& other) const = default;

    // How each level was cleared; a better clear replaces a worse one.
    enum Clear : unsigned char { kNotCleared, kClearedWithAssist, kClearedAtFullSpeed };
    struct Record {
        Clear clear = kNotCleared;
        int best = -1;
        bool bestAssisted = false;
        bool operator==(const Record& other) const = default;
    };
    // Every level with a clear or a score, by its name in the file; the names this
    // game does not know are kept as they were read.
    const std::map<std::string, Record, std::less<>>& Records() const { return records; }

private:
    static std::string_view NameOf(int formId);
    const Record* Find(std::string_view level) const;
    // The level's record, made if needed; nullptr when no new record may be made.
    Record* Make(std::string_view level);

    std::map<std::string, Record, std::less<>> records;
};

// A name a record may have: printable, no space, 1 to kLongestLevelName characters.
bool RecordName(std::string_view level);

// The kept level for a screen, nullptr for a screen that keeps nothing.
const KeptLevel* FindKeptLevel(int formId);

// The record as the file holds it.
std::string FormatProgress(const PlayerProgress& progress);

enum class ProgressText {
    Read,    // *progress holds what the text says
    Damaged, // not a whole record of a known format: *why says what is wrong
    Newer,   // a later format than this game reads: *why names it
};
// Reads a record written by FormatProgress. Anything else, cut short or changed
// in any way that leaves it unreadable, is Damaged; nothing is taken from it.
ProgressText ParseProgress(std::string_view text, PlayerProgress* progress, std::string* why);

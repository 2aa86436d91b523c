/*
 * Keeps a player's settings and level records, decides when a clear or score improves on the kept
 * one, and turns it all into lines of text and back. Calls by screen id look the level up in a
 * list built from the screen table and go on by its name, the key of the records. Changes by name
 * ask Find first and call Make only once the result is known to be better, so no empty record is
 * left behind. FormatProgress and ParseProgress must stay in step, since the parser refuses a
 * whole text for one line it does not accept.
 */
#include "app/Progress.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <vector>

#include "app/ScreenRow.h"

namespace {
// The first word of the text. Changing it makes ParseProgress call existing files damaged.
constexpr std::string_view kMagic = "physics-game-collection-progress";
constexpr std::size_t kLongestText = 64 * 1024;

const KeptLevel* FindByName(std::string_view name) {
    for (const KeptLevel& level : KeptLevels()) {
        if (name == level.name) return &level;
    }
    return nullptr;
}

// The text's lines, without their '\n'; false if the text does not end with one
// (a file cut short) or holds a byte no line of the format has.
bool SplitLines(std::string_view text, std::vector<std::string_view>* lines) {
    if (text.empty() || text.back() != '\n') return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only printable ASCII and '\n' pass, so a tab, a carriage return or any byte of a
        // non-ASCII character refuses the whole text.
        if (byte != '\n' && (byte < 0x20 || byte > 0x7E)) return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        // The check above made sure of a final '\n', so this search cannot fail. "a\nend\n" gives
        // "a" and "end", with no empty line after them.
        const std::size_t end = text.find('\n', start);
        lines->push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// A language's code as the game names its files: "en", "pt_BR".
bool LanguageCode(std::string_view code) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    // The length is settled first, so the indexes below stay in range.
    if (code.size() != 2 && code.size() != 5) return false;
    if (!lower(code[0]) || !lower(code[1])) return false;
    return code.size() == 2 || (code[2] == '_' && upper(code[3]) && upper(code[4]));
}

// "word rest": the first word and what follows its single space.
std::string_view FirstWord(std::string_view line, std::string_view* rest) {
    // Only one space is taken off: "speed  75" leaves " 75", which ReadNumber refuses. Without a
    // space the whole line is the word and *rest is empty.
    const std::size_t space = line.find(' ');
    *rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return line.substr(0, space);
}

// A whole non-negative decimal number, no sign, no leading zeros, at most `highest`.
bool ReadNumber(std::string_view text, int highest, int* value) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int. "075" is refused, "0" is not.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // The number must reach the last byte: for "75x" the reading stops at the x and the answer is
    // false. *value may have been overwritten even then.
    return error == std::errc() && end == text.data() + text.size() && *value >= 0 && *value <= highest;
}

// A score against the best kept: any score beats none, one at full speed beats one
// made with the assist, and otherwise the higher wins.
bool Beats(int score, bool assisted, int kept, bool keptAssisted) {
    // Example: 300 at full speed beats a kept 900 made with the assist, and 900 with the assist
    // does not beat a kept 300 at full speed. An equal score of the same kind is no improvement.
    if (kept < 0) return true;
    if (assisted != keptAssisted) return !assisted;
    return score > kept;
}

// "name" or "name assisted", the record's mark of the assist; false for anything
// else, and for the mark in a format that had none.
bool ReadAssisted(std::string_view rest, int format, std::string_view* name, bool* assisted) {
    // The second test catches a lone trailing space: "name " has an empty tail but is longer than
    // its name, so it counts as marked, and the empty mark is then refused.
    std::string_view tail;
    *name = FirstWord(rest, &tail);
    *assisted = !tail.empty() || rest.size() > name->size();
    return !*assisted || (format >= 2 && tail == "assisted");
}

ProgressText Damaged(std::string* why, const std::string& what) {
    *why = what;
    return ProgressText::Damaged;
}
}  // namespace

const std::vector<KeptLevel>& KeptLevels() {
    // Built once, on the first call, and const from then on, so the pointers and name views handed
    // out from it stay valid while the game runs.
    static const std::vector<KeptLevel> levels = [] {
        std::vector<KeptLevel> kept;
        for (const ScreenRow& row : ScreenTable()) {
            if (row.kind == ScreenKind::Level) kept.push_back({row.id, row.name, row.family == Family::Demolition});
        }
        return kept;
    }();
    return levels;
}

int NextGameSpeed(int speed) {
    const std::size_t count = std::size(kGameSpeeds);
    for (std::size_t i = 0; i < count; ++i) {
        // The remainder leads from the last speed to the first: 100, 75, 50, then 100. A speed
        // that is not in the table gives full speed.
        if (kGameSpeeds[i] == speed) return kGameSpeeds[(i + 1) % count];
    }
    return kFullSpeed;
}

const KeptLevel* FindKeptLevel(int formId) {
    for (const KeptLevel& level : KeptLevels()) {
        if (level.formId == formId) return &level;
    }
    return nullptr;
}

bool RecordName(std::string_view level) {
    if (level.empty() || level.size() > kLongestLevelName) return false;
    // A space would split the name in two when the line is read back. Bytes above 0x7F fail
    // whether char is signed (negative) or not (too large).
    return std::all_of(level.begin(), level.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// A screen that keeps nothing gives an empty name. RecordName refuses that, so no record is ever
// stored under it, and the calls by id answer "not cleared" and -1.
std::string_view PlayerProgress::NameOf(int formId) {
    const KeptLevel* level = FindKeptLevel(formId);
    return level ? std::string_view(level->name) : std::string_view();
}

const PlayerProgress::Record* PlayerProgress::Find(std::string_view level) const {
    const auto found = records.find(level);
    return found == records.end() ? nullptr : &found->second;
}

PlayerProgress::Record* PlayerProgress::Make(std::string_view level) {
    const auto found = records.find(level);
    // An existing record is returned before the limits are looked at, so a full set can still be
    // improved. A new one starts without clear or score, and the caller has to fill it.
    if (found != records.end()) return &found->second;
    if (!RecordName(level) || records.size() >= kMostLevelRecords) return nullptr;
    return &records.emplace(std::string(level), Record{}).first->second;
}

bool PlayerProgress::Cleared(std::string_view level) const {
    const Record* r = Find(level);
    return r && r->clear != kNotCleared;
}

bool PlayerProgress::ClearedWithAssist(std::string_view level) const {
    const Record* r = Find(level);
    return r && r->clear == kClearedWithAssist;
}

// -1 stands both for a level without a record and for one that holds only a clear.
int PlayerProgress::BestScore(std::string_view level) const {
    const Record* r = Find(level);
    return r ? r->best : -1;
}

bool PlayerProgress::BestWithAssist(std::string_view level) const {
    const Record* r = Find(level);
    return r && r->best >= 0 && r->bestAssisted;
}

bool PlayerProgress::MarkCleared(int formId, bool assisted) {
    const KeptLevel* level = FindKeptLevel(formId);
    // A scored level is turned away here, because FormatProgress writes no "cleared" line for it
    // and the clear would be lost.
    return level && !level->scored && MarkClearedNamed(level->name, assisted);
}

bool PlayerProgress::OfferScore(int formId, int score, bool assisted) {
    const KeptLevel* level = FindKeptLevel(formId);
    return level && level->scored && OfferScoreNamed(level->name, score, assisted);
}

bool PlayerProgress::MarkClearedNamed(std::string_view level, bool assisted) {
    const Clear clear = assisted ? kClearedWithAssist : kClearedAtFullSpeed;
    const Record* now = Find(level);
    // Relies on the order of the Clear values: not cleared, with the assist, at full speed.
    // Repeating a clear, or repeating it with the assist after one at full speed, changes nothing.
    if (now && now->clear >= clear) return false;
    Record* r = Make(level);
    if (!r) return false;
    r->clear = clear;
    return true;
}

bool PlayerProgress::OfferScoreNamed(std::string_view level, int score, bool assisted) {
    // The same upper limit as ParseProgress uses, so a score taken here can be read back.
    if (score < 0 || score > kHighestScore) return false;
    const Record* now = Find(level);
    // A record that holds only a clear has best -1, which any score beats.
    if (now && !Beats(score, assisted, now->best, now->bestAssisted)) return false;
    Record* r = Make(level);
    if (!r) return false;
    r->best = score;
    r->bestAssisted = assisted;
    return true;
}

void PlayerProgress::ForgetLevels() { records.clear(); }

// Clear and score are merged separately, so the result may take the clear from one side and the
// score from the other.
void PlayerProgress::TakeBestOf(const PlayerProgress& other) {
    for (const auto& [name, theirs] : other.records) {
        Record* ours = Make(name);
        if (!ours) continue;  // full: what this copy has stays
        ours->clear = std::max(ours->clear, theirs.clear);
        // The test for a real score is needed: a missing one is -1 and not assisted, and Beats
        // would let it win over our 900 made with the assist.
        if (theirs.best >= 0 && Beats(theirs.best, theirs.bestAssisted, ours->best, ours->bestAssisted)) {
            ours->best = theirs.best;
            ours->bestAssisted = theirs.bestAssisted;
        }
    }
}

std::string FormatProgress(const PlayerProgress& progress) {
    std::string text = std::string(kMagic) + " " + std::to_string(kProgressFormat) + "\n";
    text += "# Settings and progress of the physics game collection, kept by the game.\n";
    // The two switches and the speed are written whatever their value, because ParseProgress
    // refuses a current record that lacks one.
    text += std::string("muted ") + (progress.muted ? "1" : "0") + "\n";
    text += std::string("fullscreen ") + (progress.fullscreen ? "1" : "0") + "\n";
    text += "speed " + std::to_string(progress.speed) + "\n";
    // An unset language gets no line, since the reader refuses an empty code.
    if (!progress.language.empty()) text += "language " + progress.language + "\n";
    auto add = [&text, &progress](const std::string& name, bool scores, bool clears) {
        if (scores && progress.BestScore(name) >= 0)
            text += "best " + name + " " + std::to_string(progress.BestScore(name)) +
                    (progress.BestWithAssist(name) ? " assisted" : "") + "\n";
        if (clears && progress.Cleared(name))
            text += "cleared " + name + (progress.ClearedWithAssist(name) ? " assisted" : "") + "\n";
    };
    // The game's own levels in table order, then every other record as it was read.
    for (const KeptLevel& level : KeptLevels()) add(level.name, level.scored, !level.scored);
    // Whether such a level keeps a clear or a score is not known here, so whichever it has is
    // written, both if need be. The game's own levels are skipped, as a second line for one would
    // make the file unreadable.
    for (const auto& [name, record] : progress.Records()) {
        if (!FindByName(name)) add(name, true, true);
    }
    text += "end\n";
    return text;
}

// Everything is gathered in a local record and copied to *progress only at the very end, so a
// Damaged or Newer answer leaves the caller's record untouched.
ProgressText ParseProgress(std::string_view text, PlayerProgress* progress, std::string* why) {
    if (text.size() > kLongestText) return Damaged(why, "it is far too long");
    // The version comes first: a later format may have lines this one cannot read.
    std::string_view rest;
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    if (FirstWord(firstLine, &rest) != kMagic) return Damaged(why, "it does not begin as a progress file does");
    int format = 0;
    if (!ReadNumber(rest, 1 << 20, &format) || format == 0) return Damaged(why, "its format number is unreadable");
    // Answered before the lines are split and checked, so a newer file with other rules for its
    // bytes or its last line is still Newer and not Damaged. The caller moves a damaged file away
    // but leaves a newer one in place.
    if (format > kProgressFormat) {
        *why = "it was written in format " + std::to_string(format) + " by a newer version of the game";
        return ProgressText::Newer;
    }

    std::vector<std::string_view> lines;
    if (!SplitLines(text, &lines)) return Damaged(why, "it is cut short or holds bytes that do not belong");
    if (lines.back() != "end") return Damaged(why, "it is cut short (no \"end\" line)");
    PlayerProgress read;
    bool mutedSeen = false, fullscreenSeen = false, speedSeen = false, languageSeen = false;
    // Skips the first line and the closing "end". An "end" anywhere between them is refused as an
    // unknown line.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string where = "line " + std::to_string(i + 1);
        if (line.empty() || line[0] == '#') continue;
        const std::string_view word = FirstWord(line, &rest);
        int value = 0;
        if (word == "muted" || word == "fullscreen") {
            // Picks the flag that belongs to the word, so a setting given twice is refused rather
            // than the later one winning.
            bool& seen = word == "muted" ? mutedSeen : fullscreenSeen;
            if (seen || !ReadNumber(rest, 1, &value)) return Damaged(why, where + " is not a setting of 0 or 1");
            seen = true;
            (word == "muted" ? read.muted : read.fullscreen) = value == 1;
        } else if (word == "speed" && format >= 2) {
            // Within 0 to 100 is not enough: 60 is a number in range but no speed of the table.
            if (speedSeen || !ReadNumber(rest, kFullSpeed, &value) ||
                std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), value) == std::end(kGameSpeeds))
                return Damaged(why, where + " is not one of the game's speeds");
            speedSeen = true;
            read.speed = value;
        } else if (word == "language" && format >= 3) {
            if (languageSeen || !LanguageCode(rest)) return Damaged(why, where + " is not one language's code");
            languageSeen = true;
            read.language = std::string(rest);
        } else if (word == "cleared" || word == "best") {
            const bool scored = word == "best";
            std::string_view name, tail, number;
            bool assisted = false;
            bool readable = false;
            if (scored) {
                name = FirstWord(rest, &tail);
                // For "best own/a 300 assisted" the tail is "300 assisted", and ReadAssisted puts
                // "300" where it would otherwise put a level's name.
                readable = ReadAssisted(tail, format, &number, &assisted) && ReadNumber(number, kHighestScore, &value);
            } else {
                readable = ReadAssisted(rest, format, &name, &assisted);
            }
            // From format 4 on, a level this game does not have keeps its record as it is.
            const KeptLevel* level = FindByName(name);
            // Before format 4 an unknown name fits nothing and makes the file damaged.
            const bool other = !level && format >= 4;
            if (other && name.size() > kLongestLevelName)
                return Damaged(why, where + " names a level longer than " + std::to_string(kLongestLevelName) +
                                        " characters");
            // Other bytes and the length are already settled, so this catches the empty name, as
            // in "cleared " with nothing after it.
            if (other && !RecordName(name)) readable = false;
            // A name already held may still get its other line when the record is full, since that
            // adds no new level.
            if (other && read.Records().size() >= kMostLevelRecords && !read.Records().contains(name))
                return Damaged(why, where + " is past the " + std::to_string(kMostLevelRecords) +
                                        " level records a progress file keeps");
            const bool fits = other || (level && level->scored == scored);
            // Without this, "best x 200" followed by "best x 300" would pass as an ordinary
            // improvement.
            const bool twice = scored ? read.BestScore(name) >= 0 : read.Cleared(name);
            // The order matters: the record is changed only in the last test, after the line has
            // passed the others.
            if (!readable || !fits || twice ||
                !(scored ? read.OfferScoreNamed(name, value, assisted) : read.MarkClearedNamed(name, assisted)))
                return Damaged(why, where + (scored ? " is not one best score of a scored level"
                                                    : " names no level that can be cleared, or one twice"));
        } else {
            return Damaged(why, where + " is not a line of the format");
        }
    }
    // Format 1 had no speed: it played at full speed.
    if (!mutedSeen || !fullscreenSeen || (format >= 2 && !speedSeen)) return Damaged(why, "a setting is missing");
    *progress = read;
    return ProgressText::Read;
}

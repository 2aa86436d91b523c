// Feeds the progress reader thousands of damaged and hostile progress files (built with
// the sanitizers by tools/soak/run-sanitized.sh): none may crash it, hang it or read
// out of bounds; every refusal is one line and takes nothing in, and every record it
// takes stays within the limits and reads back the same once written again.
//
//   progress_fuzz [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/Progress.h"
#include "screens/ScreenTable.h"
#include "tools/text_fuzz/TextDamage.h"

namespace {

// Pieces that mean something to the reader, to be dropped in anywhere.
constexpr const char* kPieces[] = {"\n",          " ",          "end\n",          "best ",        "cleared ",
                                   " assisted",   "own/",       "demolition-1 ",  "rolling-2",    "speed 75\n",
                                   "language en\n", "muted 1\n", "# a comment\n",  "0",            "1000",
                                   "1001",        "-1",         "\t",             "\xE3\x81\x82", "\r"};

// A good record of every kind, the player's own levels' records among them.
std::string Good() {
    PlayerProgress p;
    p.muted = true;
    p.speed = 75;
    p.language = "en";
    p.OfferScore(ScreenNamed("demolition-1"), 78);
    p.MarkCleared(ScreenNamed("rolling-versus"), true);
    p.OfferScoreNamed("own/towers", 64, true);
    p.MarkClearedNamed("own/long-way");
    return FormatProgress(p);
}

std::string Damage(const std::string& good, std::mt19937& rng) {
    return text_damage::Damage(good, kPieces, rng, [](std::string& text, std::mt19937& r, int which) {
        if (which == 0) {  // many records of levels the game does not have, near and past the limit
            std::string many;
            const std::size_t count = kMostLevelRecords - 8 + r() % 16;
            for (std::size_t i = 0; i < count; ++i) many += "cleared own/l" + std::to_string(i) + "\n";
            const std::size_t at = text.find("\nend\n");
            text.insert(at == std::string::npos ? text_damage::PickUpTo(r, text.size() + 1) : at + 1, many);
        } else {  // a very long name
            text.insert(text_damage::PickUpTo(r, text.size() + 1),
                        "cleared own/" + std::string(kLongestLevelName - 8 + r() % 16, 'x') + "\n");
        }
    });
}

std::string Check(const std::string& text, bool* accepted) {
    PlayerProgress progress;
    progress.muted = true;
    const PlayerProgress before = progress;
    std::string why;
    const ProgressText read = ParseProgress(text, &progress, &why);
    *accepted = read == ProgressText::Read;
    if (!*accepted) {
        if (why.empty()) return "refused without a reason";
        if (why.find('\n') != std::string::npos) return "a reason of more than one line: " + why;
        if (!(progress == before)) return "something was taken from a refused file";
        return "";
    }
    if (progress.Records().size() > kMostLevelRecords) return "more level records than the limit";
    for (const auto& [name, record] : progress.Records()) {
        if (!RecordName(name)) return "a record name past the limits was taken: " + name;
    }
    PlayerProgress again;
    if (ParseProgress(FormatProgress(progress), &again, &why) != ProgressText::Read) return "its own writing refused: " + why;
    if (!(again == progress)) return "written and read again, the record changed";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string good = Good();
    bool ok = false;
    if (!Check(good, &ok).empty() || !ok) {
        std::fprintf(stderr, "progress_fuzz: the good record does not read\n");
        return 1;
    }
    const long count = argc > 1 ? std::atol(argv[1]) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    std::mt19937 rng(seed);
    long accepted = 0;
    for (long i = 0; i < count; ++i) {
        const std::string fault = Check(Damage(good, rng), &ok);
        if (!fault.empty()) {
            std::fprintf(stderr, "progress_fuzz: damaged copy %ld (seed %u): %s\n", i, seed, fault.c_str());
            return 1;
        }
        accepted += ok;
    }
    std::printf("progress_fuzz: %ld damaged progress files, %ld still readable, none crashed the reader\n", count,
                accepted);
    return 0;
}

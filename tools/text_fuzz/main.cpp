// Feeds the language file reader thousands of damaged language files (built with
// the sanitizers by tools/soak/run-sanitized.sh): none may crash it, hang it or
// read out of bounds; every refusal is one line, and every translation it takes
// keeps its original's printf conversions, since the game draws some of them as
// formats.
//
//   text_fuzz GOOD_LANGUAGE_FILE [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/PoFile.h"
#include "tools/text_fuzz/TextDamage.h"

namespace {

// Pieces that mean something to the reader, to be dropped in anywhere.
constexpr const char* kPieces[] = {"\"", "\\", "\\n", "%", "%d", "%s", "%n", "%%", "\n", "msgid ", "msgstr ",
                                   "#, fuzzy\n", "msgctxt ", "msgstr[0] ", "\xE3", "\xE3\x81", "\xF4\x90\x80\x80",
                                   "\r", "\t", "#~ ", "msgid \"\"\nmsgstr \"\"\n"};

std::string Damage(const std::string& good, std::mt19937& rng) {
    return text_damage::Damage(good, kPieces, rng, [](std::string& text, std::mt19937& r, int which) {
        if (which == 0) {  // a line repeated, as a second msgid or a stray string
            const std::size_t at = text_damage::PickUpTo(r, text.size());
            const std::size_t start = text.rfind('\n', at);
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            const std::size_t end = text.find('\n', from);
            const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
            text.insert(from, line);
        } else {  // a very long text
            text.insert(text_damage::PickUpTo(r, text.size() + 1), std::string(kLongestPoText / 2 + r() % kLongestPoText, 'x'));
        }
    });
}

std::string Check(const std::string& text, bool* accepted) {
    PoTable table;
    std::string why;
    *accepted = ParsePo(text, &table, &why);
    if (!*accepted) {
        if (why.empty()) return "refused without a reason";
        if (why.find('\n') != std::string::npos) return "a reason of more than one line: " + why;
        return "";
    }
    if (table.texts.size() > kMostPoEntries) return "more texts than the limit";
    for (const auto& [original, translation] : table.texts) {
        if (translation.empty()) return "an empty translation was taken";
        if (original.size() > kLongestPoText || translation.size() > kLongestPoText) return "a text past the limit";
        if (FormatConversions(original) != FormatConversions(translation))
            return "a translation with other conversions was taken: " + translation;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_fuzz GOOD_LANGUAGE_FILE [COUNT] [SEED]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool ok = false;
    if (!Check(good, &ok).empty() || !ok) {
        std::fprintf(stderr, "text_fuzz: %s is not a good language file to start from\n", argv[1]);
        return 1;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 20000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    std::mt19937 rng(seed);
    long accepted = 0;
    for (long i = 0; i < count; ++i) {
        const std::string fault = Check(Damage(good, rng), &ok);
        if (!fault.empty()) {
            std::fprintf(stderr, "text_fuzz: damaged copy %ld (seed %u): %s\n", i, seed, fault.c_str());
            return 1;
        }
        accepted += ok;
    }
    std::printf("text_fuzz: %ld damaged language files, %ld still readable, none crashed the reader\n", count,
                accepted);
    return 0;
}

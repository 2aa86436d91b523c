#pragma once
// One language's texts, read from a gettext .po file (the format translators'
// tools open). The game's own Japanese text is the msgid, the language's text the
// msgstr. A file may come from anyone, so the reader takes only what it knows:
//
//   # comments, "#, fuzzy" flags (a fuzzy entry is left out), "#~" old entries
//   msgid "..."      msgstr "..."      continued by further "..." lines
//
// within limits on size, count and length, in UTF-8, with the escapes \n \t \" \\.
// An entry whose msgstr is empty is not translated. The header (msgid "") may name
// the language in its own tongue with a line "X-Language-Name: English".
// Anything else refuses the whole file with one line saying what is wrong.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct PoTable {
    std::string languageName;  // from the header; empty when it names none
    // Japanese text to the language's text, translated entries only.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts;
};

// Limits on what a file may hold.
constexpr std::size_t kLongestPoFile = 512 * 1024;
constexpr std::size_t kMostPoEntries = 2000;
constexpr std::size_t kLongestPoText = 1000;  // bytes of one msgid or msgstr, escapes undone

// Reads a .po file's text into *table; false with *why (one line, no file name)
// when the file is refused, and then *table is left as it was.
bool ParsePo(std::string_view text, PoTable* table, std::string* why);

// The printf conversions a text holds, in order, one letter each ("d", "s", ...;
// "*" for a width taken from the arguments, "?" for a '%' that begins none).
// A translation is only taken when its conversions are the original's.
std::string FormatConversions(std::string_view text);

/*
 * Reads a .po translation file into a table from msgid to msgstr, and refuses the whole file at
 * the first line or entry it cannot accept. ParsePo checks size and encoding, then goes line by
 * line and gathers one Entry at a time, with ReadQuoted appending each quoted piece to the string
 * under way. An entry is checked and stored only when the next msgid or the end of the file shows
 * that it is complete. FormatConversions lets that check compare the printf arguments both texts
 * expect. The caller's table is written only after the whole file has passed.
 */
#include "app/PoFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Whole UTF-8 sequences only: no overlong forms, surrogates or values past U+10FFFF.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t value = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            more = 1, value = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            more = 2, value = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            more = 3, value = byte & 0x07;
        } else {
            // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong
            // forms, and 0xF5 upward would pass U+10FFFF.
            return false;
        }
        if (i + more >= text.size()) return false;  // cut short
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            value = (value << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0, and ED A0 80 to the
        // surrogate 0xD800. Two-byte forms need no check, as their leads start at 0xC2.
        if ((more == 2 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
            (more == 3 && (value < 0x10000 || value > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// A quoted string, the whole of `quoted`, appended to *out with its escapes undone.
bool ReadQuoted(std::string_view quoted, std::string* out, std::string* why) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        *why = "a string is not one \"...\"";
        return false;
    }
    quoted = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        // Without the cast, bytes of UTF-8 sequences would be negative where char is signed and
        // would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            *why = "a string holds a control character";
            return false;
        }
        // Two strings on one line, "a" "b", pass the test of the outer quotes and are stopped
        // here.
        if (c == '"') {
            *why = "a string holds a bare '\"'";
            return false;
        }
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        // In "abc\" the last quote was already taken off as the closing one, which leaves the
        // backslash with nothing to escape.
        if (++i == quoted.size()) {
            *why = "a string ends in a lone '\\'";
            return false;
        }
        switch (quoted[i]) {
            case 'n': out->push_back('\n'); break;
            case 't': out->push_back('\t'); break;
            case '"': out->push_back('"'); break;
            case '\\': out->push_back('\\'); break;
            default: *why = "a string holds an escape other than \\n \\t \\\" \\\\"; return false;
        }
    }
    // *out may already hold pieces from earlier lines, so the limit is on the joined text, counted
    // after its escapes are undone.
    if (out->size() > kLongestPoText) {
        *why = "a text is longer than " + std::to_string(kLongestPoText) + " bytes";
        return false;
    }
    return true;
}

// The entry being gathered. The flags are kept apart from the strings because an empty msgid is
// valid (the header) and so is an empty msgstr (not translated yet).
struct Entry {
    std::size_t line = 0;  // where its msgid began
    bool fuzzy = false;
    bool hasId = false, hasText = false;
    std::string id, text;
};

// The value of the first "name: value" line, trimmed, or "" if there is none. The name must match
// in case and be followed at once by the colon.
std::string HeaderField(const std::string& header, std::string_view name) {
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        const std::string_view line(header.data() + start, end - start);
        if (line.size() > name.size() + 1 && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return std::string(Trimmed(line.substr(name.size() + 1)));
        start = end + 1;
    }
    return "";
}

}  // namespace

// The conversions in order, without flags, width digits or precision digits: "%5.2f of %d%%" gives
// "fd" and "%*ld" gives "*ld". A translation may thus change the padding, but not the type, number
// or order of the arguments. A '*' is kept because it takes an argument of its own.
std::string FormatConversions(std::string_view text) {
    std::string kinds;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0", text[j])) ++j;
        while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '*' || text[j] == '.')) {
            if (text[j] == '*') kinds.push_back('*');
            ++j;
        }
        while (j < text.size() && std::strchr("hlLqjzt", text[j])) kinds.push_back(text[j++]);
        if (j < text.size() && std::strchr("diouxXeEfFgGcs", text[j])) {
            kinds.push_back(text[j]);
            i = j;
        } else {
            kinds.push_back('?');  // %n, %p, a lone '%' at the end...: no translation may hold one
        }
    }
    return kinds;
}

bool ParsePo(std::string_view text, PoTable* table, std::string* why) {
    if (text.size() > kLongestPoFile) {
        *why = "it is larger than " + std::to_string(kLongestPoFile / 1024) + " KiB";
        return false;
    }
    if (!ValidUtf8(text)) {
        *why = "it is not UTF-8 text";
        return false;
    }
    PoTable read;
    std::size_t entries = 0;
    Entry entry;
    bool nextFuzzy = false;
    std::string* continuing = nullptr;  // the string that a "..." line adds to
    std::string where;
    auto fail = [&](const std::string& what) {
        *why = where + what;
        return false;
    };
    // An entry is complete when the next begins or the file ends.
    auto finish = [&]() -> bool {
        // True at the first msgid, when there is no earlier entry to complete, and at the end of a
        // file without entries.
        if (!entry.hasId) return true;
        if (!entry.hasText) return fail("msgid \"" + entry.id.substr(0, 40) + "\" has no msgstr");
        if (++entries > kMostPoEntries) return fail("it holds more than " + std::to_string(kMostPoEntries) + " texts");
        // The empty msgid carries the file's header fields in its msgstr; it gives the language's
        // name and is not stored as a text.
        if (entry.id.empty()) {
            read.languageName = HeaderField(entry.text, "X-Language-Name");
        } else if (read.texts.count(entry.id) != 0) {
            // Untranslated and fuzzy entries never reach the table, so they skip the conversion
            // check and do not make a file fail.
            return fail("msgid \"" + entry.id.substr(0, 40) + "\" comes twice");
        } else if (!entry.text.empty() && !entry.fuzzy) {
            if (FormatConversions(entry.id) != FormatConversions(entry.text))
                return fail("the msgstr of \"" + entry.id.substr(0, 40) + "\" has other % conversions than its msgid");
            read.texts.emplace(entry.id, entry.text);
        }
        // Assigned in place, so a pointer in continuing still points into entry; the msgid branch
        // sets it anew before more text is read.
        entry = Entry{};
        return true;
    };

    std::size_t lineNumber = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        where = "line " + std::to_string(++lineNumber) + ": ";
        if (line.empty()) {
            // A blank line or a comment ends the string, so a quoted line after it is refused
            // rather than joined on.
            continuing = nullptr;
            continue;
        }
        if (line[0] == '#') {
            continuing = nullptr;
            // The flag comes before its msgid, while the previous entry is still open, so it waits
            // in nextFuzzy until that msgid is read.
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
            continue;
        }
        std::string problem;
        if (line[0] == '"') {
            if (!continuing) return fail("a string follows no msgid or msgstr");
            if (!ReadQuoted(line, continuing, &problem)) return fail(problem);
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        // A keyword with nothing after it leaves this empty, which ReadQuoted then refuses.
        const std::string_view rest = space == std::string_view::npos ? "" : Trimmed(line.substr(space));
        if (keyword == "msgid") {
            // The previous entry must be stored before its fields are overwritten with the new
            // one.
            if (!finish()) return false;
            entry.line = lineNumber;
            entry.hasId = true;
            entry.fuzzy = nextFuzzy;
            nextFuzzy = false;
            continuing = &entry.id;
        } else if (keyword == "msgstr") {
            // This also refuses a second msgstr for the same msgid.
            if (!entry.hasId || entry.hasText) return fail("msgstr follows no msgid");
            entry.hasText = true;
            continuing = &entry.text;
        } else if (keyword == "msgctxt" || keyword == "msgid_plural" || keyword.substr(0, 7) == "msgstr[") {
            return fail(std::string(keyword) + " is not used by this game");
        } else {
            return fail("\"" + std::string(keyword.substr(0, 20)) + "\" is not a line of a .po file");
        }
        if (!ReadQuoted(rest, continuing, &problem)) return fail(problem);
    }
    where = "at its end: ";
    // No msgid follows the last entry, so without this call it would be lost.
    if (!finish()) return false;
    *table = std::move(read);
    return true;
}

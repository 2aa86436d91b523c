/*
 * Translates Japanese texts through the table of the language in use and decides which languages
 * can be chosen. The language folder is searched once, by the first call that needs the list or a
 * table, and each file that parses adds a code and a table to one shared state. UseLanguage points
 * that state at a table, and Tr only follows the pointer, so drawing a text never touches the
 * disk. SetLanguageFolder starts the state afresh, and the next query searches again.
 */
#include "app/Texts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/PoFile.h"
#include "kit/Kit.h"

namespace fs = std::filesystem;

namespace {

// Every code but "ja" has an entry in tables under the same key. current and table change
// together, and table points at an object owned by tables.
struct Languages {
    std::string folder = "language";
    bool searched = false;
    std::vector<std::string> codes{kOwnLanguage};
    std::map<std::string, std::unique_ptr<PoTable>> tables;  // never freed: Tr's results point into them
    std::string current = kOwnLanguage;
    const PoTable* table = nullptr;  // nullptr: Japanese
};

Languages& L() {
    static Languages languages;
    return languages;
}

// A code a file may be named by: "en", "pt_BR".
bool UsableCode(const std::string& code) {
    // Plain ASCII ranges keep the answer independent of the C locale: "pt_BR" passes, "eng" and
    // "pt-BR" do not.
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (code.size() != 2 && code.size() != 5) return false;
    if (!lower(code[0]) || !lower(code[1])) return false;
    return code.size() == 2 || (code[2] == '_' && upper(code[3]) && upper(code[4]));
}

// Reads one file, saying why not on stderr.
std::unique_ptr<PoTable> ReadLanguageFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        // One byte past the limit is enough to know the file is too long.
        text.resize(kLongestPoFile + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    std::string why = "it cannot be read";
    auto table = std::make_unique<PoTable>();
    // Reaching the end is required: a file within the limit cannot fill the buffer, so the read
    // hits its end, while a longer one fills it and is refused before parsing. A file that did not
    // open has not reached its end either.
    if (in.bad() || !in.eof() || !ParsePo(text, table.get(), &why)) {
        if (why == "it cannot be read" && text.size() > kLongestPoFile) why = "it is too large";
        std::fprintf(stderr, "language: %s: %s; that language is left out\n", path.string().c_str(), why.c_str());
        return nullptr;
    }
    return table;
}

void Search() {
    Languages& l = L();
    if (l.searched) return;
    // Set before any reading, so a missing folder is not tried again and each complaint is printed
    // once per search.
    l.searched = true;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(l.folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() == ".po" && UsableCode(path.stem().string()) && path.stem() != kOwnLanguage)
            files.push_back(path);
    }
    // Directory order is unspecified; sorting gives NextLanguage the same round on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        auto table = ReadLanguageFile(path);
        if (!table) continue;
        l.codes.push_back(path.stem().string());
        l.tables[path.stem().string()] = std::move(table);
    }
}

}  // namespace

const char* Tr(const char* japanese) {
    const PoTable* table = L().table;
    // A null text must return here, because a string_view cannot be built from a null pointer.
    if (!table || !japanese) return japanese;
    const auto found = table->texts.find(std::string_view(japanese));
    return found == table->texts.end() ? japanese : found->second.c_str();
}

const std::string& CurrentLanguage() { return L().current; }

const std::vector<std::string>& AvailableLanguages() {
    Search();
    return L().codes;
}

bool UseLanguage(const std::string& code) {
    Search();
    Languages& l = L();
    if (code == kOwnLanguage) {
        l.current = code;
        l.table = nullptr;
        SetPictureLanguage("");
        return true;
    }
    const auto found = l.tables.find(code);
    // Leaves before anything is assigned, so a refused code keeps the present language whole.
    if (found == l.tables.end()) return false;
    l.current = code;
    l.table = found->second.get();
    SetPictureLanguage(code.c_str());
    return true;
}

std::string LanguageName(const std::string& code) {
    if (code == kOwnLanguage) return "日本語";
    Search();
    const auto found = L().tables.find(code);
    if (found == L().tables.end() || found->second->languageName.empty()) return code;
    return found->second->languageName;
}

std::string NextLanguage() {
    const std::vector<std::string>& codes = AvailableLanguages();
    const auto at = std::find(codes.begin(), codes.end(), CurrentLanguage());
    // With codes ja, en, fr, the one after en is fr, and after fr it is ja again.
    if (at == codes.end() || at + 1 == codes.end()) return codes.front();
    return *(at + 1);
}

std::string PickLanguage(const std::vector<std::string>& preferred) {
    const std::vector<std::string>& codes = AvailableLanguages();
    bool namedAny = false;
    for (const std::string& locale : preferred) {
        // "en_US.UTF-8", "fr-CA": the region may have a file of its own, else the language.
        const std::string full = locale.substr(0, locale.find_first_of(".@"));
        std::string regional = full;
        std::replace(regional.begin(), regional.end(), '-', '_');
        const std::string main = regional.substr(0, regional.find('_'));
        // "C.UTF-8" has been cut to "C" by now; it names no language, so it does not count towards
        // the English fallback.
        if (main.empty() || main == "C" || main == "POSIX") continue;
        namedAny = true;
        // The region is tried before the bare language: "fr-CA" looks for "fr_CA", then "fr". An
        // earlier preference wins even if a later one matches more exactly.
        for (const std::string& code : {regional, main}) {
            if (std::find(codes.begin(), codes.end(), code) != codes.end()) return code;
        }
    }
    if (namedAny && std::find(codes.begin(), codes.end(), "en") != codes.end()) return "en";
    return kOwnLanguage;
}

void SetLanguageFolder(const std::string& folder) {
    // Texts handed out before stay readable.
    static std::vector<std::unique_ptr<PoTable>> retired;
    Languages& l = L();
    // Moving the owners leaves the tables at their addresses, so pointers Tr has returned stay
    // valid. This must come before the assignment below, which would otherwise destroy the tables.
    for (auto& entry : l.tables) retired.push_back(std::move(entry.second));
    l = Languages{};
    l.folder = folder;
}

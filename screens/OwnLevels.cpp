/*
 * Turns a folder of level files into finished screens, with one bad file never stopping the
 * others. Paths are collected, sorted and cut to the limit first; then each is checked by name,
 * loaded, and counted against its family before its screen is made.
 */
#include "screens/OwnLevels.h"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>

#include "app/Progress.h"
#include "screens/LevelFamilies.h"

namespace fs = std::filesystem;

namespace {
// A file's name goes into the progress file as the record's name: it must be a word
// of plain letters there.
bool PlainName(const std::string& name) {
    // The 4 leaves room for "own/", which ReadOwnLevels puts before the stem.
    return !name.empty() && name.size() <= kLongestLevelName - 4 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.';
           });
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::vector<OwnLevel> ReadOwnLevels(const fs::path& folder, std::FILE* say) {
    std::vector<OwnLevel> levels;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return levels;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (EndsWith(name, level_file::kEnding)) files.push_back(it->path());
    }
    // A listing that fails partway is reported, but the paths already collected are still read.
    if (error) std::fprintf(say, "own levels: %s: cannot list it: %s\n", folder.c_str(), error.message().c_str());
    // Plain path order, so "a-10" comes before "a-2", unlike the shipped levels. It must precede
    // the cut so that the files kept don't depend on directory order.
    std::sort(files.begin(), files.end());
    if (files.size() > kMostOwnLevelFiles) {
        std::fprintf(say, "own levels: %s: %zu level files; the first %zu are read, the rest left out\n",
                     folder.c_str(), files.size(), kMostOwnLevelFiles);
        files.resize(kMostOwnLevelFiles);
    }
    std::map<Family, std::size_t> perFamily;
    for (const fs::path& path : files) {
        const std::string fileName = path.filename().string();
        const std::string stem = fileName.substr(0, fileName.size() - std::string(level_file::kEnding).size());
        if (!PlainName(stem)) {
            std::fprintf(say, "level %s: left out: its name must be letters, digits, '-', '_' or '.' (at most %zu)\n",
                         path.c_str(), kLongestLevelName - 4);
            continue;
        }
        std::string why;
        std::optional<level_file::Level> level = level_file::Load(path.string(), LevelFamilies(), &why);
        if (!level) {
            std::fprintf(say, "%s (left out)\n", why.c_str());
            continue;
        }
        const Family family = FamilyOf(*level->family);
        // A family's count starts at zero and rises only after a successful load, so refused files
        // use up no place.
        if (++perFamily[family] > kMostOwnLevelsPerFamily) {
            std::fprintf(say, "level %s: left out: a family shows at most %zu levels of your own\n", path.c_str(),
                         kMostOwnLevelsPerFamily);
            continue;
        }
        // A shipped level's name is a bare file name and cannot hold a slash, so the prefix keeps
        // the two kinds apart.
        OwnLevel own{family, "own/" + stem, level->Shown(), level->family->scored, OutsideLevelScreen(*level)};
        levels.push_back(std::move(own));
    }
    return levels;
}

/*
 * Ties level files to the families that play them. One table pairs each family's names object with
 * its Family value: the loader is given the list built from it, and FamilyOf turns a loaded
 * level's family back into a Family. Listing loads files to check and sort them but keeps only
 * their names, so a shipped level is loaded again when its screen is made.
 */
#include "screens/LevelFamilies.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <dirent.h>

#include "app/LevelKeys.h"

#include "games/breaker/BreakerGame.h"
#include "games/rolling/RollingGame.h"
#include "games/weightlessness/WeightlessnessGame.h"
#include "screens/ScreenTable.h"

namespace {
// `names` must return the same object on each call, because FamilyOf recognises a family by that
// object's address, not by its text.
struct FamilyRow {
    const level_file::FamilyNames& (*names)();
    Family family;
};
constexpr FamilyRow kFamilies[] = {
    {breaker::LevelNames, Family::Demolition},
    {rolling::LevelNames, Family::Rolling},
    {weightless::LevelNames, Family::Weightlessness},
};
}  // namespace

std::span<const level_file::FamilyNames* const> LevelFamilies() {
    // Built on the first call and unchanged after, so the returned span stays valid.
    static const std::vector<const level_file::FamilyNames*> families = [] {
        std::vector<const level_file::FamilyNames*> all;
        for (const FamilyRow& row : kFamilies) all.push_back(&row.names());
        return all;
    }();
    return families;
}

Family FamilyOf(const level_file::FamilyNames& names) {
    for (const FamilyRow& row : kFamilies) {
        if (&row.names() == &names) return row.family;
    }
    // A names object outside the table gets Titles, for which ListShippedLevels has no list, so
    // such a file is passed over.
    return Family::Titles;
}

std::unique_ptr<WindowForm> ShippedLevelScreen(int id, const char* name, std::string* problem) {
    const std::string path = std::string(level_file::kShippedFolder) + "/" + name + level_file::kEnding;
    std::optional<level_file::Level> level = level_file::Load(path, LevelFamilies(), problem);
    if (!level) return nullptr;
    // The row fixes which family the screen number belongs to; a file of another family would put
    // the wrong game behind that number. `problem` must not be null here.
    if (FamilyOf(*level->family) != ScreenRowOf(id).family) {
        *problem = "level " + path + ": a " + level->family->name + " level where the game has another family's";
        return nullptr;
    }
    return level->MakeScreen(id);
}

std::unique_ptr<WindowForm> OutsideLevelScreen(const level_file::Level& level) {
    return level.MakeScreen(ScreensOf(FamilyOf(*level.family), ScreenKind::Level).front());
}

// Walks both names together. For "lvl-007" and "lvl-12" the first four characters match, the runs
// strip to "7" and "12", and the shorter run puts "lvl-007" first.
bool LevelNameBefore(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            // The same value written with leading zeros compares by its text after.
            std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            // Without leading zeros, more digits mean a larger number, and runs of equal length
            // order by text as by value. Nothing is converted to an integer, so a long run cannot
            // overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // At least one name is used up here, and the one with nothing left comes first. "a07" and "a7"
    // both end together, so their full text decides and only identical names tie.
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;
}

// Runs while the screen table is being built, so nothing called from here may look up a screen
// row.
ShippedLevels ListShippedLevels(const std::string& folder) {
    ShippedLevels found;
    // A folder holds few levels; a folder of thousands is not the game's.
    constexpr std::size_t kMostFiles = 256;
    const std::string_view ending = level_file::kEnding;
    std::vector<std::string> names;
    // Listed with the C library's calls: the browser build would carry a whole
    // directory iterator for this one listing.
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        found.problem = "levels: cannot list the folder " + folder + ": " + std::strerror(errno);
        return found;
    }
    while (const dirent* entry = readdir(dir)) {
        if (names.size() >= kMostFiles) break;
        const std::string file = entry->d_name;
        // The strict size test skips a file named with the ending alone, which would leave an
        // empty level name.
        if (file.size() > ending.size() && file.ends_with(ending)) names.push_back(file.substr(0, file.size() - ending.size()));
    }
    closedir(dir);
    // Sorting before loading also settles which problem is reported first and which levels are
    // dropped once a family is full.
    std::sort(names.begin(), names.end(), LevelNameBefore);
    for (const std::string& name : names) {
        std::string why;
        const std::optional<level_file::Level> level =
            level_file::Load(folder + "/" + name + std::string(ending), LevelFamilies(), &why);
        if (!level) {
            if (found.problem.empty()) found.problem = why;
            continue;
        }
        // The screen table names a level by its file; a file that calls itself otherwise is a copy gone wrong.
        if (level->name != name) {
            if (found.problem.empty())
                found.problem = "level " + folder + "/" + name + std::string(ending) + ": its \"name\" is \"" +
                                level->name + "\", not the file's name";
            continue;
        }
        std::vector<std::string>* list = nullptr;
        switch (FamilyOf(*level->family)) {
            case Family::Demolition: list = &found.demolition; break;
            case Family::Rolling: list = &found.rolling; break;
            case Family::Weightlessness: list = &found.weightlessness; break;
            default: break;
        }
        if (!list) continue;
        // Reported on stderr only: a line in `problem` would make MakeScreens treat the levels as
        // broken.
        if (list->size() >= kMostLevels) {
            std::fprintf(stderr, "levels: %s is left out: %s has as many levels as there are level keys (%zu)\n",
                         name.c_str(), level->family->name, kMostLevels);
            continue;
        }
        list->push_back(name);
    }
    return found;
}

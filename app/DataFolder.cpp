/*
 * Builds a list of folders to search and takes the first that has a picture folder in it; the
 * message for failure prints the same list. The order of the add calls is therefore the order of
 * preference.
 */
#include "app/DataFolder.h"

#include <algorithm>

namespace fs = std::filesystem;

std::vector<fs::path> DataFolderCandidates(const fs::path& working, const fs::path& executable,
                                           const std::string& relativeDataFolder,
                                           const fs::path& installedDataFolder) {
    std::vector<fs::path> candidates;
    auto add = [&](const fs::path& place) {
        if (place.empty()) return;
        fs::path normal = place.lexically_normal();
        // A trailing slash survives lexically_normal and leaves the path without a filename, so
        // one folder spelled two ways would be listed twice. The root stays as it is.
        if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
            normal = normal.parent_path();  // "/a/b/" is "/a/b"
        }
        if (std::find(candidates.begin(), candidates.end(), normal) == candidates.end()) candidates.push_back(normal);
    };
    add(working);
    if (!executable.empty()) {
        const fs::path beside = executable.parent_path();
        add(beside);
        // For /opt/g/bin/game and "../share/g" this adds /opt/g/share/g, once add has normalized
        // it.
        if (!relativeDataFolder.empty()) add(beside / relativeDataFolder);
    }
    add(installedDataFolder);
    return candidates;
}

std::optional<fs::path> FindDataFolder(const std::vector<fs::path>& candidates) {
    for (const fs::path& place : candidates) {
        std::error_code error;
        // With an error_code, a place that cannot be examined counts as false instead of throwing,
        // and the search goes on.
        if (fs::is_directory(place / "picture", error)) return place;
    }
    return std::nullopt;
}

std::string DataFolderMissingMessage(const std::vector<fs::path>& candidates) {
    std::string places;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Three places read "a, b or c": a comma before the second, " or " before the last.
        if (i > 0) places += i + 1 == candidates.size() ? " or " : ", ";
        places += candidates[i].string();
    }
    return "cannot find the game's pictures and sounds: no picture folder in " + places;
}

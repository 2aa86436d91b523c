// Lines the player is told once per run, however often the cause comes back.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "kit/KitState.h"

namespace kit_internal {

bool SayOnce(const std::string& topic, const std::string& line) {
    static std::set<std::string> said;
    if (!said.insert(topic).second) return false;
    std::fprintf(stderr, "%s\n", line.c_str());
    return true;
}

void ReportUnusableFileOnce(const char* kind, const std::string& file, const char* why, const char* without) {
    // The full path tells whoever packaged the game where it looked.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    const std::string shown = error ? file : full.string();
    SayOnce(std::string(kind) + ":" + file,
            "game: cannot load the " + std::string(kind) + " " + shown + " (" + (why ? why : "") + "); " + without);
}

}  // namespace kit_internal

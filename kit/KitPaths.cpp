// From the game's file paths to files on this disk.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "kit/KitState.h"

namespace {
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The game's paths were written for a file system that ignores case ("x.JPG" for
// "x.jpg"): when the exact name is missing, take a name that differs only in case.
std::string FindOnDisk(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error)) return path;
    fs::path found;
    for (const fs::path& part : fs::path(path)) {
        const fs::path exact = found / part;
        if (fs::exists(exact, error) || part == "/" || part == "." || part == "..") {
            found = exact;
            continue;
        }
        const fs::path folder = found.empty() ? fs::path(".") : found;
        bool matched = false;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (EqualsIgnoringAsciiCase(entry.path().filename().string(), part.string())) {
                found /= entry.path().filename();
                matched = true;
                break;
            }
        }
        if (!matched) return path;
    }
    return found.string();
}

}  // namespace

namespace kit_internal {

std::string DiskPath(const std::string& gamePath) {
    std::string local(gamePath);
    std::replace(local.begin(), local.end(), '\\', '/');
    return FindOnDisk(local);
}

}  // namespace kit_internal

/*
 * Redirects saves through environment variables, so it has to run before the save folder is looked
 * up.
 */
#include "tools/driver/ScratchSaveFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgressFile.h"

namespace {
std::string scratch;

void RemoveScratch() {
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}
}  // namespace

void UseScratchSaveFolder() {
    const char* named = std::getenv(kSaveFolderVariable);
    // A second call changes nothing, and a variable set to empty text counts as unset.
    if (!scratch.empty() || (named && *named)) return;
    std::string folder = (std::filesystem::temp_directory_path() / "game-saves-XXXXXX").string();
    if (!mkdtemp(folder.data())) return;
    // mkdtemp has replaced the X's in place, so this is the real name, kept for the removal at
    // exit.
    scratch = folder;
    std::atexit(RemoveScratch);
    setenv(kSaveFolderVariable, (folder + "/save").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
}

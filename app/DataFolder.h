#pragma once
// Where the game's picture/ and sound/ folders are. The game names its files
// relative to one folder; that folder may be the working folder (a run from the
// build folder), the executable's own folder (the build folder started from
// elsewhere) or the installed data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The places to look, in order, without repeats: the working folder, the
// executable's folder, the data folder relative to the executable (an install
// moved to another prefix) and the data folder the build was configured for.
// Empty entries are left out.
std::vector<std::filesystem::path> DataFolderCandidates(const std::filesystem::path& working,
                                                        const std::filesystem::path& executable,
                                                        const std::string& relativeDataFolder,
                                                        const std::filesystem::path& installedDataFolder);

// The first candidate that holds a picture/ folder.
std::optional<std::filesystem::path> FindDataFolder(const std::vector<std::filesystem::path>& candidates);

// One line for the player: the game's files are nowhere, and where it looked.
std::string DataFolderMissingMessage(const std::vector<std::filesystem::path>& candidates);

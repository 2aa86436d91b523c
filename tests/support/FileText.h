#pragma once
// A file's whole text for a test, and the worked level examples beside the tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

// The file's bytes; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// tests/levels/<file>: the level examples docs/levels.md shows.
inline std::string LevelExample(const std::string& file) {
    return Slurp(std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "levels" / file);
}

// Entry point: finds the game's files, then one GameApp, run until Esc or the
// window closes. Every way it can fail to start says why on stderr and exits 1.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/DataFolder.h"
#include "app/GameApp.h"
#include "kit/Kit.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0"
#endif
#ifndef GAME_DATA_RELATIVE
#define GAME_DATA_RELATIVE ""
#endif
#ifndef GAME_DATA_INSTALLED
#define GAME_DATA_INSTALLED ""
#endif

namespace {

namespace fs = std::filesystem;

std::string ProgramName(int argc, char** argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "game";
    return fs::path(argv[0]).filename().string();
}

// The running program's own path, empty without /proc.
fs::path Executable() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) executable.clear();
    return executable;
}

// The installed data folders this copy of the program looks in, for the help: the
// one beside its bin/ folder (a package unpacked anywhere), then the one the build
// was configured for.
std::string InstalledDataFolders() {
    const std::string configured = std::string("and in ") + GAME_DATA_INSTALLED;
    const fs::path executable = Executable();
    if (executable.empty() || !*GAME_DATA_RELATIVE) return configured;
    const fs::path beside = (executable.parent_path() / GAME_DATA_RELATIVE).lexically_normal();
    if (beside == GAME_DATA_INSTALLED) return configured;
    return "in " + beside.string() + " " + configured;
}

void PrintHelp(const std::string& name) {
    std::printf(
        "Usage: %s [--help] [--version]\n"
        "Four small physics games in one window: demolition, rolling, weightlessness and a sandbox.\n"
        "Esc quits, F11 or Alt+Enter toggles fullscreen, M mutes.\n"
        "The game's picture and sound folders are looked for in the working folder, beside\n"
        "the program, %s.\n",
        name.c_str(), InstalledDataFolders().c_str());
}

// The working folder, the executable's path and the data folders the build knows of.
std::vector<fs::path> PlacesToLook() {
    std::error_code error;
    const fs::path working = fs::current_path(error);
    // No /proc: the working folder and the installed folder remain.
    return DataFolderCandidates(working, Executable(), GAME_DATA_RELATIVE, GAME_DATA_INSTALLED);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = ProgramName(argc, argv);
    // Any other argument is ignored: the game has no command line of its own.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp(name);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name.c_str(), GAME_VERSION);
            return 0;
        }
    }

    // The game names every file relative to its data folder: run from inside it.
    const std::vector<fs::path> places = PlacesToLook();
    const auto dataFolder = FindDataFolder(places);
    if (!dataFolder) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), DataFolderMissingMessage(places).c_str());
        return 1;
    }
    std::error_code error;
    fs::current_path(*dataFolder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot enter the data folder %s: %s\n", name.c_str(), dataFolder->c_str(),
                     error.message().c_str());
        return 1;
    }

    int result = 0;
    {
        GameApp app;
        result = app.Run();
    }
#ifdef __EMSCRIPTEN__
    // A page cannot close itself: it shows that the game has ended instead of a still canvas.
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, result);
#endif
    if (result == -1) {
        std::fprintf(stderr, "%s: cannot open the game window: %s\n", name.c_str(), KitError());
        return 1;
    }
    return 0;
}

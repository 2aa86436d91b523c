// Entry point: finds the game's files, then one GameApp, run until Esc or the
// window closes. Every way it can fail to start says why on stderr and exits 1.
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/DataFolder.h"
#include "app/GameApp.h"
#include "app/ProgressFile.h"
#include "app/ReplayFile.h"
#include "app/SceneLink.h"
#include "app/Texts.h"
#include "kit/Kit.h"
#include "games/freespace/SceneTexts.h"
#include "screens/LevelFamilies.h"
#include "screens/OwnLevels.h"
#include "screens/ScreenTable.h"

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

// Where this run would keep its settings and progress.
std::string ProgressFileForHelp() {
    const fs::path folder = ProgressFolder();
    if (folder.empty()) return "no folder on this system";
    return (folder / ProgressFile::kFileName).lexically_normal().string();
}

void PrintHelp(const std::string& name) {
    std::printf(
        "Usage: %s [--help] [--version] [--lang ja|en] [--forget-progress] [--record FILE | --replay FILE | --scene FILE | --level FILE]\n"
        "       %s [options] SCENE-FILE | SCENE-LINK | LEVEL-FILE\n"
        "Four small physics games in one window: demolition, rolling, weightlessness and a sandbox.\n"
        "Esc quits, P pauses, F11 or Alt+Enter toggles fullscreen, M mutes, L on the main menu\n"
        "switches between Japanese and English.\n"
        "  --lang ja|en   draw the game's texts in Japanese or English this time (by default the\n"
        "                 language chosen with L, else the system's preferred one)\n"
        "  --record FILE  keep everything the player does in FILE, to be replayed later\n"
        "  --replay FILE  play a game kept with --record; says whether it played the same\n"
        "                 (what a replay clears or scores is not kept)\n"
        "  --scene FILE   start in the sandbox with the scene kept in FILE (docs/scenes.md); a file\n"
        "                 named alone does the same (as a file manager opens a .scene.json)\n"
        "  --link LINK    start in the sandbox with the scene a shared link carries (#scene=...)\n"
        "  --level FILE   play the level in FILE, of any family (docs/levels.md); a file ending in\n"
        "                 .level.json named alone does the same\n"
        "  --forget-progress  forget every cleared level and best score, keep the settings,\n"
        "                 and play\n"
        "Mute, fullscreen, the language chosen, cleared levels and best scores are kept in %s\n"
        "(%s names another folder).\n"
        "The game's picture, sound and language folders are looked for in the working folder,\n"
        "beside the program, %s.\n"
        "\n"
        "物理で遊ぶ四つの小さなゲーム：解体屋さんげえむ、飛んだり転がったりするげえむ、宇宙を漂うげえむ、ふりーすぺーす。\n"
        "Escで終了、Pで一時停止、F11かAlt+Enterで全画面、Mで消音、メインメニューのLで日本語と英語を切り替え。\n"
        "  --lang ja|en   今回だけゲームの文字を日本語(ja)か英語(en)で表示する\n",
        name.c_str(), name.c_str(), ProgressFileForHelp().c_str(), kSaveFolderVariable, InstalledDataFolders().c_str());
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
    std::string recordPath, replayPath, scenePath, sceneLink, pageAddress, language, levelPath;
    bool forgetProgress = false;
    // Any other argument is ignored.
    for (int i = 1; i < argc; ++i) {
        const bool record = std::strcmp(argv[i], "--record") == 0;
        const bool scene = std::strcmp(argv[i], "--scene") == 0;
        const bool level = std::strcmp(argv[i], "--level") == 0;
        if (record || scene || level || std::strcmp(argv[i], "--replay") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a file name\n", name.c_str(), argv[i]);
                return 1;
            }
            // Named from where the player is, before the game moves into its data folder.
            std::error_code error;
            const std::string path = fs::absolute(argv[++i], error).string();
            (record ? recordPath : scene ? scenePath : level ? levelPath : replayPath) = path;
            continue;
        }
        // The page the game runs in (the browser's page.js): shared links lead there.
        const bool link = std::strcmp(argv[i], "--link") == 0;
        if (link || std::strcmp(argv[i], "--page") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs an address\n", name.c_str(), argv[i]);
                return 1;
            }
            (link ? sceneLink : pageAddress) = argv[++i];
            continue;
        }
        // A file or a link named alone, as a file manager or a desktop entry's %f passes it.
        const std::string_view alone = argv[i];
        const std::string_view levelEnding = level_file::kEnding;
        if (alone.size() > levelEnding.size() && alone.ends_with(levelEnding) && levelPath.empty()) {
            std::error_code error;
            levelPath = fs::absolute(argv[i], error).string();
            continue;
        }
        if (argv[i][0] != '-' && scenePath.empty() && sceneLink.empty()) {
            std::error_code error;
            if (scene_link::Carries(argv[i]) && !fs::exists(argv[i], error))
                sceneLink = argv[i];
            else
                scenePath = fs::absolute(argv[i], error).string();
            continue;
        }
        if (std::strcmp(argv[i], "--lang") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: --lang needs a language, ja or en\n", name.c_str());
                return 1;
            }
            language = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp(name);
            return 0;
        }
        if (std::strcmp(argv[i], "--forget-progress") == 0) {
            forgetProgress = true;
            continue;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", name.c_str(), GAME_VERSION);
            return 0;
        }
    }

    if (!recordPath.empty() && !replayPath.empty()) {
        std::fprintf(stderr, "%s: --record and --replay cannot be used together\n", name.c_str());
        return 1;
    }
    // A recording holds the player's input alone: a scene from outside would not be in it.
    if ((!scenePath.empty() || !sceneLink.empty()) && (!recordPath.empty() || !replayPath.empty())) {
        std::fprintf(stderr, "%s: a scene cannot be opened with --record or --replay\n", name.c_str());
        return 1;
    }
    // Like a scene, a level from outside is not in a recording.
    if (!levelPath.empty() && (!recordPath.empty() || !replayPath.empty())) {
        std::fprintf(stderr, "%s: a level cannot be opened with --record or --replay\n", name.c_str());
        return 1;
    }
    if (!levelPath.empty() && (!scenePath.empty() || !sceneLink.empty())) {
        std::fprintf(stderr, "%s: a level or a scene, not both\n", name.c_str());
        return 1;
    }
    // A level from outside is read and checked before any window opens.
    std::optional<level_file::Level> outsideLevel;
    if (!levelPath.empty()) {
        std::string why;
        outsideLevel = level_file::Load(levelPath, LevelFamilies(), &why);
        if (!outsideLevel) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), why.c_str());
            return 1;
        }
    }
    if (!scenePath.empty() && !sceneLink.empty()) {
        std::fprintf(stderr, "%s: one scene at a time: a file or a link\n", name.c_str());
        return 1;
    }
    // The scene is read before the game moves into its data folder; the sandbox checks it.
    std::string sceneText;
    if (!scenePath.empty()) {
        std::ifstream in(scenePath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: scene %s: cannot open it: %s\n", name.c_str(), scenePath.c_str(),
                         std::strerror(errno));
            return 1;
        }
        // One byte past the largest scene, so that the sandbox turns a huge file down.
        sceneText.resize(kMaxSceneFileBytes + 1);
        in.read(sceneText.data(), static_cast<std::streamsize>(sceneText.size()));
        sceneText.resize(static_cast<std::size_t>(in.gcount()));
    }
    // Named before the game moves into its data folder: the variable may be relative.
    fs::path progressFolder = ProgressFolder();
    std::error_code absoluteError;
    if (!progressFolder.empty()) progressFolder = fs::absolute(progressFolder, absoluteError);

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

    // A damaged recording is turned down before any window opens; its first screen is
    // looked up in the screen table, whose levels are the data folder's level files.
    std::optional<ReplayReader> replay;
    if (!replayPath.empty()) {
        std::string why;
        replay = ReplayReader::Load(replayPath, &why);
        if (!replay) {
            std::fprintf(stderr, "%s: replay %s: %s\n", name.c_str(), replayPath.c_str(), why.c_str());
            return 1;
        }
    }

    // The language files are in the data folder.
    const std::vector<std::string>& languages = AvailableLanguages();
    if (!language.empty() && std::find(languages.begin(), languages.end(), language) == languages.end()) {
        std::string known;
        for (const std::string& code : languages) known += (known.empty() ? "" : ", ") + code;
        std::fprintf(stderr, "%s: --lang %s: no such language here; there are %s\n", name.c_str(),
                     language.c_str(), known.c_str());
        return 1;
    }

    int result = 0;
    long differentStep = 0;
    {
        std::string levelProblem;
        Screens screens = MakeScreens(&levelProblem);
        // Like a missing picture folder: a game without its levels is not one to start.
        if (!levelProblem.empty()) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), levelProblem.c_str());
            return 1;
        }
        GameApp app(std::move(screens));
        app.SetSeed(std::random_device{}());
        if (progressFolder.empty())
            std::fprintf(stderr, "%s: no folder to keep settings and progress in; nothing is kept\n", name.c_str());
        else
            app.KeepProgressIn(std::make_unique<ProgressFile>(progressFolder), forgetProgress);
        app.ChooseLanguage(language);
        std::string why;
        if (!recordPath.empty() && !app.RecordTo(recordPath, &why)) {
            std::fprintf(stderr, "%s: cannot record: %s\n", name.c_str(), why.c_str());
            return 1;
        }
        if (app.Start() == -1) {
            result = -1;
        } else {
            if (replay) app.ReplayFrom(std::move(*replay));
            if (outsideLevel) app.PlayOutsideLevel(OutsideLevelScreen(*outsideLevel), outsideLevel->family->gravity);
            // Read once, now: a level put into the folder later shows at the next start.
            if (!progressFolder.empty() && recordPath.empty() && replayPath.empty())
                app.OfferOwnLevels(ReadOwnLevels(progressFolder / kOwnLevelFolder));
            app.Scenes().SharedFrom(pageAddress);
            if (!scenePath.empty()) {
                app.Scenes().Offer(sceneText, fs::path(scenePath).filename().string());
                app.SwitchTo(FORM_FREE_SPACE);
            }
            // A damaged link starts the sandbox too, which says what is wrong with it.
            if (!sceneLink.empty()) {
                app.Scenes().OfferLink(sceneLink, Tr(scene_texts::kLinkName));
                app.SwitchTo(FORM_FREE_SPACE);
            }
            while (app.RunFrame()) {
            }
            differentStep = app.FirstDifferentStep();
            if (app.Replaying()) {
                if (differentStep)
                    std::fprintf(stderr, "%s: replay: step %ld played differently from the recording\n", name.c_str(),
                                 differentStep);
                else
                    std::printf("%s: replay: %ld steps played as recorded\n", name.c_str(), app.FrameNumber());
            }
            app.Finish();
        }
    }
#ifdef __EMSCRIPTEN__
    // A page cannot close itself: it shows that the game has ended instead of a still canvas.
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, result);
#endif
    if (result == -1) {
        std::fprintf(stderr, "%s: cannot open the game window: %s\n", name.c_str(), KitError());
        return 1;
    }
    return differentStep ? 1 : 0;
}

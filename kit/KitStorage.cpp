// Where the game keeps the player's own files. On the desktop SDL names the
// platform's folder for it (under XDG_DATA_HOME on Linux); in the browser the
// page mounts the browser's storage at one folder before the game starts, and
// the page copies that folder back to the browser's storage after each save.
#include <SDL.h>

#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "kit/Kit.h"

namespace {
#ifdef __EMSCRIPTEN__
// The page (web/page.js) mounts the browser's storage here.
constexpr const char* kBrowserSaveFolder = "/save";
#else
constexpr const char* kAppName = "physics-game-collection";
#endif
}  // namespace

const char* SaveFolder() {
#ifdef __EMSCRIPTEN__
    return kBrowserSaveFolder;
#else
    static std::string folder;
    if (folder.empty()) {
        // No organisation: the folder is the game's own name.
        if (char* path = SDL_GetPrefPath("", kAppName)) {
            folder = path;
            SDL_free(path);
        }
    }
    return folder.c_str();
#endif
}

int SyncSaveFolder() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.storeSaveFolder) Module.storeSaveFolder();
    });
#endif
    return 0;
}

int ShareLink(const char* link) {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.shareLink) Module.shareLink(UTF8ToString($0));
    }, link);
    return 0;
#else
    // No clipboard without a video driver (tests): nothing is lost, nothing shown.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return -1;
    return SDL_SetClipboardText(link) == 0 ? 0 : -1;
#endif
}

// Start-up and shut-down: SDL, the window, the renderer the machine draws best
// with, and every part of the kit in order.
#include <SDL.h>

#include <string>

#include "kit/Kit.h"
#include "kit/KitState.h"

using namespace kit_internal;

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

int FailStartBecause(const std::string& reason) {
    P().lastError = reason;
    StopTouch();
    Session& s = S();
    if (s.screen) SDL_DestroyTexture(s.screen);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s = Session{};
    SDL_QuitSubSystem(kSubsystems);
    return -1;
}

int FailStart(const char* what) { return FailStartBecause(std::string(what) + ": " + SDL_GetError()); }

// True when SDL_VIDEODRIVER (a comma-separated list) names this driver.
bool AskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    const std::string list(asked);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// SDL falls back to a driver that draws nowhere when it finds no display; a
// player would get a game running invisibly until killed. Tests and tools ask
// for those drivers by name.
bool OnlyAnInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcasecmp(driver, invisible) == 0) return !AskedFor(driver);
    }
    return false;
}

// True when the renderer draws through OpenGL that Mesa emulates on the CPU (as
// under Xvfb): far slower than SDL's own software renderer for what the game draws.
bool IsEmulatedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
    if (!name) return false;
    for (const char* emulated : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(name, emulated)) return true;
    }
    return false;
}

SDL_Window* MakeWindow() {
    return SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// A GPU renderer where there is a GPU, SDL's software renderer otherwise. Headless
// runs never need a GPU context.
bool MakeRenderer(Session& s) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && SDL_strcmp(driver, "offscreen") == 0;
    s.headless = headless;
    const bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!headless) {
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (s.renderer && !chosenByUser && IsEmulatedGl(s.renderer)) {
            // A window that had a GL context is made again for the software renderer.
            SDL_DestroyRenderer(s.renderer);
            SDL_DestroyWindow(s.window);
            s.renderer = nullptr;
            s.window = MakeWindow();
            if (!s.window) return false;
        }
    }
#ifndef __EMSCRIPTEN__
    if (!s.renderer && !chosenByUser) {
        // SDL's software renderer hands each frame to the window through a GPU
        // renderer of its own when it finds one: the same emulated GL that was just
        // turned down, which costs a millisecond of CPU per present. The window
        // system's own shared-memory image costs a fifth of that. Headless, SDL would
        // still make a GL context to look for a GPU: loading the emulated GL took a
        // third of start-up and 20 MB. Normal priority:
        // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
#endif
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return s.renderer != nullptr;
}


}  // namespace


int InitializeKit() {
    Session& s = S();
    if (s.up) return 0;
    s = Session{};
    P().lastError.clear();
    P().nextDeadline = 0;

    // A click that focuses the window also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The kit reads fingers itself (KitTouch.cpp); a mouse made up from them would
    // click twice. Mouse events still marked as touch are dropped too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) return FailStart("cannot start SDL video");
    if (OnlyAnInvisibleDriver()) {
        return FailStartBecause("no display was found (DISPLAY and WAYLAND_DISPLAY are not set, or name no "
                                "running display)");
    }
    StartTouch();
    s.window = MakeWindow();
    if (!s.window) return FailStart("cannot open the window");
    if (!MakeRenderer(s)) return FailStart(s.window ? "cannot make a renderer" : "cannot open the window");
    s.renderScale = 0;
    FitScreenTarget();
    if (!s.screen) return FailStart("cannot make the screen");

    // Black until the first ClearScreen, like a fresh window.
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    s.up = true;
    StartImages();
    StartText();
    StartPads();
    PublishKeptKeys();
    return 0;
}

const char* KitError() { return P().lastError.c_str(); }

int ShutdownKit() {
    Session& s = S();
    if (!s.up) return -1;
    StopPads();
    StopTouch();
    StopText();
    StopImages();
#ifdef __EMSCRIPTEN__
    ForgetButtonLayer();
#endif
    SDL_DestroyTexture(s.screen);
    if (s.clearPicture) SDL_DestroyTexture(s.clearPicture);
    SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    s = Session{};
    SDL_QuitSubSystem(kSubsystems);
    return 0;
}


// The screen's test seams: pacing off, reading the screen back, resizing.
#include <SDL.h>

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"

using namespace kit_internal;

namespace kit_test {
void SetPacing(bool on) {
    P().pacing = on;
    // Drops any deadline set before the switch, as InitializeKit does, so that no later present is
    // held to a stale time.
    P().nextDeadline = 0;
}

long PresentCount() { return S().presentCount; }

int PassRate() { return P().passPercent; }

// Gives 0 when the kit is not up or the point lies off the screen, which a caller cannot tell from
// a black pixel.
std::uint32_t ReadScreenPixel(int x, int y) {
    Session& s = S();
    if (!s.up || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    BindScreen();
    // Comes after BindScreen because a pending clear is carried out on whatever target is bound.
    ClearIfPending();
    // The top-left target pixel of the screen pixel's block: at scale 2, (10, 5) reads target
    // pixel (20, 10).
    const SDL_Rect pixel{x * s.renderScale, y * s.renderScale, 1, 1};
    std::uint32_t value = 0;
    SDL_RenderReadPixels(s.renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return value & 0xFFFFFF;
}

std::vector<std::uint32_t> ReadScreen() {
    Session& s = S();
    if (!s.up) return {};
    BindScreen();
    ClearIfPending();
    // Read at the target's resolution, then one pixel of each block, as ReadScreenPixel does.
    const int scale = s.renderScale;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(kScreenWidth * scale) * kScreenHeight * scale);
    // The rectangle must be exactly as wide as the row length passed below, or the rows would not
    // line up in the buffer.
    const SDL_Rect area = ScreenArea();
    if (SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, target.data(), kScreenWidth * scale * 4) != 0) {
        return {};
    }
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // At scale 2 and 900 pixels across, screen pixel (3, 1) comes from index 2 * 1800 + 6
            // = 3606; the mask drops alpha.
            screen[y * kScreenWidth + x] = target[(static_cast<std::size_t>(y) * scale) * kScreenWidth * scale + x * scale] & 0xFFFFFF;
        }
    }
    return screen;
}

bool SaveScreen(const std::string& path) {
    Session& s = S();
    if (!s.up) return false;
    BindScreen();
    ClearIfPending();
    const int width = kScreenWidth * s.renderScale;
    const int height = kScreenHeight * s.renderScale;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const SDL_Rect area = ScreenArea();
    bool saved = SDL_RenderReadPixels(s.renderer, &area, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                      surface->pitch) == 0;
    // A screenshot is what the player sees: no see-through parts.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond width *
        // 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
    // A failed read writes no file, and the surface is freed either way.
    saved = saved && SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void ResizeWindow(int width, int height) {
    Session& s = S();
    if (!s.up) return;
    FlushDrawing();
    SDL_SetWindowSize(s.window, width, height);
    HandleEvents();
    FitScreenTarget();
}

int RenderScale() { return S().renderScale; }

void SetSoftwareSupersampling(bool on) {
    // Kept in Process, so the setting outlasts ShutdownKit and holds until it is set again.
    P().supersampleInSoftware = on;
    FitScreenTarget();
}

void SetCpuDrawing(bool on) {
    P().cpuDrawing = on;
    // The screen's pixel format depends on this flag, so the target is fitted again at once.
    FitScreenTarget();
}
}  // namespace kit_test


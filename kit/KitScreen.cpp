// The screen target: the 900 x 600 screen at the window's scale, and showing it.
#include <SDL.h>

#include <algorithm>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/ScreenMapping.h"

namespace kit_internal {

Session& S() {
    static Session session;
    return session;
}

Process& P() {
    static Process process;
    return process;
}

void OutputSize(int* width, int* height) {
    // The renderer's own answer is the bound target's size in some back ends.
    SDL_GetWindowSizeInPixels(S().window, width, height);
}

#ifdef __EMSCRIPTEN__
namespace {
// In the browser SDL fills the screen one pixel at a time, but copies a picture of
// the same format row by row in bulk: clearing by copying a picture of the clear
// colour takes a fraction of the time. Only without a clip, which a clear ignores
// and a copy would not.
bool ClearByCopy() {
    Session& s = S();
    if (s.clipOn || s.clipEmpty || !s.softwareRenderer) return false;
    const int colour = (s.pendingRed << 16) | (s.pendingGreen << 8) | s.pendingBlue;
    const int width = kScreenWidth * s.renderScale, height = kScreenHeight * s.renderScale;
    int madeWidth = 0, madeHeight = 0;
    Uint32 madeFormat = 0;
    if (s.clearPicture) SDL_QueryTexture(s.clearPicture, &madeFormat, nullptr, &madeWidth, &madeHeight);
    if (s.clearPicture && (madeFormat != s.screenFormat || madeWidth != width || madeHeight != height)) {
        SDL_DestroyTexture(s.clearPicture);
        s.clearPicture = nullptr;
    }
    if (!s.clearPicture) {
        s.clearPicture = SDL_CreateTexture(s.renderer, s.screenFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!s.clearPicture) return false;
        SDL_SetTextureBlendMode(s.clearPicture, SDL_BLENDMODE_NONE);
        s.clearPictureColour = -1;
    }
    if (s.clearPictureColour != colour) {
        SDL_PixelFormat* format = SDL_AllocFormat(s.screenFormat);
        if (!format) return false;
        const Uint32 pixel = SDL_MapRGB(format, s.pendingRed, s.pendingGreen, s.pendingBlue);
        SDL_FreeFormat(format);
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height, pixel);
        if (SDL_UpdateTexture(s.clearPicture, nullptr, pixels.data(), width * 4) != 0) return false;
        s.clearPictureColour = colour;
    }
    const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
    return SDL_RenderCopy(s.renderer, s.clearPicture, nullptr, &whole) == 0;
}
}  // namespace
#endif

void ClearIfPending() {
    Session& s = S();
    if (!s.clearPending || !s.renderer) return;
    s.clearPending = false;
#ifdef __EMSCRIPTEN__
    if (ClearByCopy()) return;
#endif
    // SDL clears the whole target whatever the clip, as the game expects.
    SDL_SetRenderDrawColor(s.renderer, s.pendingRed, s.pendingGreen, s.pendingBlue, 255);
    SDL_RenderClear(s.renderer);
}

bool ScreenCoveredBy(float x, float y, float width, float height) {
    const Session& s = S();
    return !s.clipOn && !s.clipEmpty && x <= 0.0f && y <= 0.0f && x + width >= kScreenWidth &&
           y + height >= kScreenHeight;
}

void FlushDrawing() {
    if (!S().renderer) return;
    ClearIfPending();
    SDL_RenderFlush(S().renderer);
}

void BindScreen() {
    Session& s = S();
    if (!s.renderer) return;
    // Through the window and back: a resize can leave the software back end
    // pointing at the window while SDL still names the screen as the target.
    SDL_SetRenderTarget(s.renderer, nullptr);
    // Changing targets resets SDL's scale and clip, so both are set again each time.
    SDL_SetRenderTarget(s.renderer, s.screen);
    SDL_RenderSetScale(s.renderer, static_cast<float>(s.renderScale), static_cast<float>(s.renderScale));
    SDL_RenderSetClipRect(s.renderer, s.clipOn && !s.clipEmpty ? &s.clip : nullptr);
}


void ShowScreen() {
    Session& s = S();
    if (!s.renderer) return;
    ClearIfPending();
    if (s.headless) {
        // Copying into a window nobody sees was most of a headless frame's cost;
        // only run the frame's queued draws.
        FlushDrawing();
        return;
    }
#ifdef __EMSCRIPTEN__
    if (PresentInCanvas()) return;
#endif
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputWidth, &outputHeight);
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    // Black bars only where the screen leaves the window uncovered: clearing a
    // window the screen covers anyway costs a software renderer a full-window fill.
    if (box.x > 0 || box.y > 0 || box.w < outputWidth || box.h < outputHeight) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
    }
    const SDL_Rect destination{box.x, box.y, box.w, box.h};
    const SDL_Rect area = ScreenArea();
    SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, s.screen, &area, &destination);
    DrawTouchButtons(outputWidth, outputHeight);
    SDL_RenderPresent(s.renderer);
    BindScreen();
}

SDL_Rect ScreenArea() {
    const int scale = std::max(1, S().renderScale);
    return SDL_Rect{0, 0, kScreenWidth * scale, kScreenHeight * scale};
}

namespace {
// Natively, SDL's software renderer copies an opaque picture onto a target whose rows
// are 16-byte multiples with streaming stores, which write past the cache: a full-screen
// background then left the whole screen in main memory for every blend that followed
// (a quarter of the busiest frame's time went to that copy). One spare column makes
// the rows 3604 bytes, and SDL copies them with the C library's memcpy, which leaves
// them cached. The column is never shown or read.
#ifdef __EMSCRIPTEN__
constexpr int kSpareColumns = 0;
#else
constexpr int kSpareColumns = 1;
#endif

SDL_Texture* MakeScreenTexture(int scale, Uint32 format) {
    const int spare = S().softwareRenderer ? kSpareColumns : 0;
    SDL_Texture* texture = SDL_CreateTexture(S().renderer, format, SDL_TEXTUREACCESS_TARGET,
                                             kScreenWidth * scale + spare, kScreenHeight * scale);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}
}  // namespace

void FitScreenTarget() {
    Session& s = S();
    if (!s.renderer) return;
    int outputWidth = 0, outputHeight = 0;
    OutputSize(&outputWidth, &outputHeight);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ClearIfPending();  // the old screen is copied into the new one
    const int scale = software && !P().supersampleInSoftware ? 1 : RenderScaleFor(outputWidth, outputHeight);
    s.softwareRenderer = software;
    // Kept turns are made at the screen's own resolution.
    s.turnOnCpu = software && scale == 1 && P().cpuDrawing;
    // In the window's own pixel format, SDL's software renderer copies the screen
    // into the window, and opaque pictures onto the screen, row by row instead of
    // converting every pixel. Blending gives the same colours either way.
    // The browser's window is red first (BGR888): there the pictures are too.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(s.window);
    const bool windowOrder = software && P().cpuDrawing &&
                             (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_BGR888);
    const Uint32 format = windowOrder ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    s.pictureFormat = format == SDL_PIXELFORMAT_BGR888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    if (scale == s.renderScale && format == s.screenFormat && s.screen) return;
    SDL_Texture* larger = MakeScreenTexture(scale, format);
    if (!larger) return;  // keep drawing at the old scale rather than not at all
    SDL_Texture* old = s.screen;
    const SDL_Rect oldArea = ScreenArea();
    SDL_SetRenderTarget(s.renderer, larger);
    SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, s.clearRed, s.clearGreen, s.clearBlue, 255);
    SDL_RenderClear(s.renderer);
    if (old) {
        // Whole screen pixels onto whole blocks: no smearing of what is already there.
        SDL_SetTextureScaleMode(old, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(old, SDL_BLENDMODE_NONE);
        const SDL_Rect newArea{0, 0, kScreenWidth * scale, kScreenHeight * scale};
        SDL_RenderCopy(s.renderer, old, &oldArea, &newArea);
    }
    s.screen = larger;
    s.renderScale = scale;
    s.screenFormat = format;
    if (old) SDL_DestroyTexture(old);
    BindScreen();
}

}  // namespace kit_internal

// Window, renderer, the screen target, presenting and pacing.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "kit/DrawLog.h"
#include "kit/KitLoop.h"
#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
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

void FlushDrawing() {
    if (S().renderer) SDL_RenderFlush(S().renderer);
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

#ifdef __EMSCRIPTEN__
namespace {
// Puts RGBA pixels from the game's memory into the canvas.
EM_JS(void, PutCanvasPixels, (const void* pixels, int width, int height), {
    var canvas = Module['canvas'];
    if (!Module.gameCanvas2d || Module.gameCanvas2d.canvas !== canvas) Module.gameCanvas2d = canvas.getContext('2d');
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    Module.gameCanvas2d.putImageData(new ImageData(bytes, width, height), 0, 0);
});

// SDL's software renderer shows a frame in the browser by converting the screen
// into the window's pixels (red first), copying those into the canvas's and then
// setting every alpha byte in JavaScript: most of a pass's work. A screen that
// fills the canvas exactly goes in with one copy and one pass that orders the
// bytes as the canvas wants them (in SIMD lanes).
bool ShowScreenInCanvas() {
    Session& s = S();
    int width = 0, height = 0;
    OutputSize(&width, &height);
    const bool redLast = s.screenFormat == SDL_PIXELFORMAT_RGB888;
    if (!s.softwareRenderer || (!redLast && s.screenFormat != SDL_PIXELFORMAT_BGR888) ||
        width != kScreenWidth * s.renderScale || height != kScreenHeight * s.renderScale) {
        return false;
    }
    static std::vector<Uint32> frame;
    frame.resize(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(s.renderer, nullptr, s.screenFormat, frame.data(), width * 4) != 0) return false;
    if (redLast) {
        for (Uint32& p : frame) p = 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    } else {
        for (Uint32& p : frame) p |= 0xFF000000u;
    }
    PutCanvasPixels(frame.data(), width, height);
    return true;
}
}  // namespace
#endif

void ShowScreen() {
    Session& s = S();
    if (!s.renderer) return;
    if (s.headless) {
        // Copying into a window nobody sees was most of a headless frame's cost;
        // only run the frame's queued draws.
        FlushDrawing();
        return;
    }
#ifdef __EMSCRIPTEN__
    if (ShowScreenInCanvas()) return;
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
    SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, s.screen, nullptr, &destination);
    DrawTouchButtons(outputWidth, outputHeight);
    SDL_RenderPresent(s.renderer);
    BindScreen();
}

namespace {
SDL_Texture* MakeScreenTexture(int scale, Uint32 format) {
    SDL_Texture* texture = SDL_CreateTexture(S().renderer, format, SDL_TEXTUREACCESS_TARGET,
                                             kScreenWidth * scale, kScreenHeight * scale);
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
    SDL_SetRenderTarget(s.renderer, larger);
    SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, s.clearRed, s.clearGreen, s.clearBlue, 255);
    SDL_RenderClear(s.renderer);
    if (old) {
        // Whole screen pixels onto whole blocks: no smearing of what is already there.
        SDL_SetTextureScaleMode(old, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(old, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(s.renderer, old, nullptr, nullptr);
    }
    s.screen = larger;
    s.renderScale = scale;
    s.screenFormat = format;
    if (old) SDL_DestroyTexture(old);
    BindScreen();
}

}  // namespace kit_internal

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
#ifdef __EMSCRIPTEN__
    // In the browser the software renderer paints a picture of the window's size
    // into the canvas: a canvas of device pixels (a 2x display) would show it in one
    // corner. Its window keeps the page's pixels; the browser scales them.
    SDL_RendererInfo info{};
    if (s.renderer && SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (SDL_GetWindowFlags(s.window) & SDL_WINDOW_ALLOW_HIGHDPI)) {
        SDL_DestroyRenderer(s.renderer);
        SDL_DestroyWindow(s.window);
        s.renderer = nullptr;
        s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                    SDL_WINDOW_RESIZABLE);
        if (!s.window) return false;
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
#endif
    return s.renderer != nullptr;
}

// Pictures are decoded in a frame's spare time only as far as this much of the
// frame stays free: the frame's own work varies.
constexpr double kSpareMs = 4.0;

#ifdef __EMSCRIPTEN__
// When the last wait for a display frame handed control back to the game, in
// milliseconds; 0 once any other wait came between, so that a pass's own work
// is never confused with time spent sleeping.
double resumedAt = 0.0;

// The page shows the canvas and delivers input only while the game is not running:
// every wait hands control back to the browser.
void WaitUntil(Uint64 deadline) {
    resumedAt = 0.0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        emscripten_sleep(static_cast<unsigned>((deadline - now) * 1000 / frequency) + 1);
    }
}

// The figures the page and the frame-rate measurements read, in Module.gameFrames:
// passes, the work of each of the last passes (ms from the display frame that
// started it to its present; -1 unknown), passes run at once to catch up, the
// display frames waited for, the extra ones waited to keep 60 a second, and the
// schedule's restarts after a stall too long or a browser too slow to make up.
EM_JS(void, NotePass, (double workMs, int caughtUp, int restarted), {
    var frames = Module.gameFrames;
    if (!frames) {
        frames = Module.gameFrames = { passes: 0, caughtUp: 0, displayFrames: 0, heldFrames: 0, restarts: 0, work: [] };
    }
    frames.passes++;
    Module.gamePasses = frames.passes;
    if (workMs >= 0) frames.work.push(workMs);
    if (frames.work.length > 7200) frames.work.splice(0, 3600);
    if (caughtUp) frames.caughtUp++;
    if (restarted) frames.restarts++;
});

// Waits for the browser's next display frame; answers its time in milliseconds.
EM_ASYNC_JS(double, WaitForDisplayFrame, (int held), {
    var shown = await new Promise(function(resolve) { requestAnimationFrame(resolve); });
    Module.gameFrames.displayFrames++;
    if (held) Module.gameFrames.heldFrames++;
    return shown;
});

// One pass per display frame, and kFramesPerSecond a second by the frames' own clock: a 120 or
// 144 Hz display shows some passes twice instead of speeding up. Passes that
// missed their display frames in a short stall (up to three) are made up at once
// in the next one, so the world keeps its speed, as long as the passes to make up
// usually take less than a frame: more would make every later frame later still.
void PaceFrame() {
    static double next = 0.0;     // display time the coming pass is due
    static std::array<double, 31> recent{};  // work of the last passes, ms
    static std::size_t counted = 0;
    static int owed = 0;          // passes to run at once, without waiting
    static bool restarted = false;
    constexpr double period = 1000.0 / kFramesPerSecond;
    constexpr int mostOwed = 3;
    const double work = resumedAt > 0.0 ? emscripten_get_now() - resumedAt : -1.0;
    if (work >= 0.0) recent[counted++ % recent.size()] = work;
    // The middle of the recent passes: one stalled pass says nothing about the next.
    std::array<double, 31> sorted = recent;
    const std::size_t known = std::min(counted, recent.size());
    std::nth_element(sorted.begin(), sorted.begin() + known / 2, sorted.begin() + known);
    const double typical = known > 0 ? sorted[known / 2] : 0.0;
    NotePass(work, owed > 0, restarted);
    restarted = false;
    if (owed > 0) {
        --owed;
        resumedAt = emscripten_get_now();
        return;
    }
    // Pictures nobody has drawn yet are decoded in what is left of the pass.
    constexpr double kPassMs = 1000.0 / kFramesPerSecond;
    while (resumedAt > 0.0 && DecodeWaitingPicture(kPassMs - (emscripten_get_now() - resumedAt) - kSpareMs)) {
    }
    double shown = WaitForDisplayFrame(0);
    if (P().pacing) {
        while (next != 0.0 && shown < next - period / 4) shown = WaitForDisplayFrame(1);
        const int missed = next == 0.0 ? 0 : static_cast<int>((shown - next) / period + 0.25);
        if (next == 0.0 || missed > mostOwed || typical * missed > period) {
            // A long stall, a hidden tab, or too slow to make up: start the schedule again.
            restarted = next != 0.0;
            next = shown + period;
        } else {
            owed = missed;
            next += (missed + 1) * period;
        }
    }
    resumedAt = emscripten_get_now();
}
#else
// Blocks until the performance counter reaches `deadline`: sleeps most of the way,
// then spins the last stretch, since sleeps overshoot by up to a millisecond.
void WaitUntil(Uint64 deadline) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 spinMargin = frequency / 1000;  // 1 ms
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        const Uint64 left = deadline - now;
        if (left > spinMargin) {
            const auto sleepMicros = static_cast<long long>((left - spinMargin) * 1000000 / frequency);
            std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
        }
    }
}

// Holds the loop to kFramesPerSecond passes a second by the clock, not the display:
// the world steps by the same fraction of a second per pass, so any other rate
// would change the game's speed.
void PaceFrame() {
    Process& p = P();
    if (!p.pacing) return;
    const Uint64 period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (p.nextDeadline == 0 || now >= p.nextDeadline + period) {
        // First frame, or more than a frame late (a transition, a stall): start the
        // schedule again from now instead of rushing to catch up.
        p.nextDeadline = now + period;
        return;
    }
    // Pictures nobody has drawn yet are decoded while the frame waits for its turn.
    auto msLeft = [&p] {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= p.nextDeadline) return 0.0;
        return 1000.0 * static_cast<double>(p.nextDeadline - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    while (DecodeWaitingPicture(msLeft() - kSpareMs)) {
    }
    // Slightly late frames return at once; the schedule itself never drifts.
    WaitUntil(p.nextDeadline);
    p.nextDeadline += period;
}
#endif
}  // namespace

// The kit has one way to show the game: a resizable window holding the 900 x 600
// screen at kFramesPerSecond, in 32-bit colour, with no log file. These calls
// keep nothing; they only say whether what the game asks for is what it gets.
int ChangeWindowMode(bool windowed) { return windowed ? 0 : -1; }

int SetScreenMode(int width, int height, int colourBits, int refresh) {
    const bool given = width == kScreenWidth && height == kScreenHeight && colourBits == 32 && refresh == kFramesPerSecond;
    return given ? 0 : -1;
}

int SetLogOutput(bool enabled) { return enabled ? -1 : 0; }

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
    SDL_DestroyTexture(s.screen);
    SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    s = Session{};
    SDL_QuitSubSystem(kSubsystems);
    return 0;
}

int SetWindowTitle(const char* utf8Title) {
    if (!S().up || !utf8Title) return -1;
    SDL_SetWindowTitle(S().window, utf8Title);
    return 0;
}

int SetClearColor(int r, int g, int b) {
    Session& s = S();
    s.clearRed = static_cast<std::uint8_t>(r);
    s.clearGreen = static_cast<std::uint8_t>(g);
    s.clearBlue = static_cast<std::uint8_t>(b);
    return 0;
}

int MakeColor(int r, int g, int b) { return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF); }

int ClearScreen() {
    Session& s = S();
    if (!s.up) return -1;
    if (DrawLogOn()) {
        kit_test::DrawCall call;
        call.kind = kit_test::DrawKind::Clear;
        call.colour = (s.clearRed << 16) | (s.clearGreen << 8) | s.clearBlue;
        LogDraw(std::move(call));
    }
    // SDL clears the whole target whatever the clip, as the game expects.
    SDL_SetRenderDrawColor(s.renderer, s.clearRed, s.clearGreen, s.clearBlue, 255);
    SDL_RenderClear(s.renderer);
    return 0;
}

int DimScreen(double share) {
    Session& s = S();
    if (!s.up) return -1;
    const int opacity = static_cast<int>(std::clamp(share, 0.0, 1.0) * 255.0 + 0.5);
    if (DrawLogOn()) {
        kit_test::DrawCall call;
        call.kind = kit_test::DrawKind::Dim;
        call.size = opacity;
        LogDraw(std::move(call));
    }
    // The whole screen, whatever clip the game left set.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, static_cast<Uint8>(opacity));
    SDL_RenderFillRect(s.renderer, nullptr);
    BindScreen();
    return 0;
}

int PresentScreen() {
    Session& s = S();
    if (!s.up) return -1;
    ++s.presentCount;
    if (DrawLogOn()) LogPresent();
    ShowScreen();
    PaceFrame();
    return 0;
}

int DelayMs(int ms) {
    Session& s = S();
    if (!s.up) return -1;
    if (DrawLogOn()) LogPresent();
    ShowScreen();
    HandleEvents();
    if (!P().pacing || ms <= 0) return 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end = SDL_GetPerformanceCounter() + frequency * static_cast<Uint64>(ms) / 1000;
    const Uint64 slice = frequency / 200;  // look at the window's events every 5 ms
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) break;
        WaitUntil(end - now > slice ? now + slice : end);
        HandleEvents();
    }
    return 0;
}

namespace kit_test {
void SetPacing(bool on) {
    P().pacing = on;
    P().nextDeadline = 0;
}

long PresentCount() { return S().presentCount; }

std::uint32_t ReadScreenPixel(int x, int y) {
    Session& s = S();
    if (!s.up || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    BindScreen();
    const SDL_Rect pixel{x * s.renderScale, y * s.renderScale, 1, 1};
    std::uint32_t value = 0;
    SDL_RenderReadPixels(s.renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return value & 0xFFFFFF;
}

std::vector<std::uint32_t> ReadScreen() {
    Session& s = S();
    if (!s.up) return {};
    BindScreen();
    // Read at the target's resolution, then one pixel of each block, as ReadScreenPixel does.
    const int scale = s.renderScale;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(kScreenWidth * scale) * kScreenHeight * scale);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, target.data(), kScreenWidth * scale * 4) != 0) {
        return {};
    }
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            screen[y * kScreenWidth + x] = target[(static_cast<std::size_t>(y) * scale) * kScreenWidth * scale + x * scale] & 0xFFFFFF;
        }
    }
    return screen;
}

bool SaveScreen(const std::string& path) {
    Session& s = S();
    if (!s.up) return false;
    BindScreen();
    const int width = kScreenWidth * s.renderScale;
    const int height = kScreenHeight * s.renderScale;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool saved = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                      surface->pitch) == 0;
    // A screenshot is what the player sees: no see-through parts.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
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
    P().supersampleInSoftware = on;
    FitScreenTarget();
}

void SetCpuDrawing(bool on) {
    P().cpuDrawing = on;
    FitScreenTarget();
}
}  // namespace kit_test

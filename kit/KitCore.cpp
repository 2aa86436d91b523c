// Drawing on the screen as a whole: the clear colour, clearing, dimming, presenting
// and waiting.
#include <SDL.h>

#include <algorithm>

#include "kit/DrawLog.h"
#include "kit/Kit.h"
#include "kit/KitLoop.h"
#include "kit/KitState.h"

using namespace kit_internal;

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
    // Carried out by the next draw or read of the screen, unless that draw covers it.
    s.clearPending = true;
    s.pendingRed = s.clearRed, s.pendingGreen = s.clearGreen, s.pendingBlue = s.clearBlue;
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
    ClearIfPending();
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

void SetPassRate(int percent) {
    Process& p = P();
    const int rate = std::clamp(percent, 1, 100);
    if (rate == p.passPercent) return;
    p.passPercent = rate;
    p.nextDeadline = 0;  // the desktop's schedule starts again at the new rate
}

double kit_internal::PassPeriodMs() { return 1000.0 * 100.0 / (kFramesPerSecond * P().passPercent); }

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


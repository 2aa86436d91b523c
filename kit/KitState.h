#pragma once
// The kit's own state, shared by its source files. Only kit/ includes this: it is
// where SDL's types live.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace kit_internal {

// Everything that lives from InitializeKit to ShutdownKit.
struct Session {
    bool up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;  // the 900 x 600 screen, at renderScale target pixels per pixel
    int renderScale = 1;
    Uint32 screenFormat = 0;  // the screen texture's pixel format
    // The 32-bit format with alpha that the kit makes see-through pictures, turns
    // and text in: its colour channels in the screen's order, which SDL's software
    // renderer blends fastest (and alike for either order).
    Uint32 pictureFormat = SDL_PIXELFORMAT_ARGB8888;
    bool headless = false;  // SDL's offscreen driver: nobody can see the window
    bool softwareRenderer = false;  // SDL's CPU renderer draws (no GPU, or an emulated one)
    // Turned pictures are made and kept by the kit (see TurnedPicture.h) instead of
    // turned by SDL's software renderer at every draw.
    bool turnOnCpu = false;

    std::uint8_t clearRed = 0, clearGreen = 0, clearBlue = 0;
    bool clipOn = false;     // drawing limited to `clip`
    bool clipEmpty = false;  // drawing limited to nothing at all
    SDL_Rect clip{0, 0, 0, 0};

    bool quitRequested = false;
    bool muted = false;
    bool keyDown[SDL_NUM_SCANCODES] = {};
    int mouseButtons = 0;
    int mouseX = 0, mouseY = 0;

    long presentCount = 0;
    int failedImageLoads = 0;
};

// What outlives one session: settings made before InitializeKit and test seams.
struct Process {
    bool pacing = true;
    std::uint64_t nextDeadline = 0;  // performance-counter time the next present may return
    void (*muteListener)(bool) = nullptr;
    std::string lastError;
    // Drawing at more than one target pixel per screen pixel costs the CPU renderer
    // too much (a fraction of 60 frames a second): only GPU renderers do it, unless
    // a test asks.
    bool supersampleInSoftware = false;
    // Whether drawing on SDL's software renderer takes the kit's faster ways: turned
    // pictures made and kept by the kit, and the screen in the window's pixel
    // format. On unless a test or another build turns it off.
    bool cpuDrawing = true;
};

Session& S();
Process& P();

// The window's drawable in pixels (not points), whatever target is bound.
void OutputSize(int* width, int* height);
// Makes the screen the drawing target again, with its scale and clip.
void BindScreen();
// Sends every queued draw to its target: SDL must not see a window change with
// draws still queued, or some back ends send them to the window instead.
void FlushDrawing();
// Copies the screen into the window, letterboxed, and shows it. No pacing.
void ShowScreen();
// Handles every pending SDL event.
void HandleEvents();
// Rebuilds the screen target for the window's current output size, keeping what is drawn.
void FitScreenTarget();

// The file on disk for a path as the game writes it: '\' separators, and a case
// that may differ from the file's.
std::string DiskPath(const std::string& gamePath);

// Per-feature set-up and tear-down, called by InitializeKit and ShutdownKit.
void StartImages();
void StopImages();
// Decodes the next loaded picture whose pixels nobody has drawn yet, so that the
// first draw of a screen finds them ready, if it should take less than msLeft;
// false when none is left or the next would take longer.
bool DecodeWaitingPicture(double msLeft);
bool StartText();
void StopText();

}  // namespace kit_internal

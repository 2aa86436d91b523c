#pragma once
// The kit's own state, shared by its source files. Only kit/ includes this: it is
// where SDL's types live.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>

#include "kit/InputRecord.h"
#include "kit/KitLoop.h"
#include "kit/ScreenMapping.h"

namespace kit_internal {

// One input event waiting for the next record: a key or button going down or up,
// the cursor moving (screen pixels; buttons carry where they happened too), or one
// of a pad's slots going down or up, or the pad going away. A pad's entries mean
// nothing yet: the record they go into gives them the meaning its screen has.
struct QueuedInput {
    enum class Kind : std::uint8_t { Key, Button, Motion, PadSlot, PadGone } kind;
    KeyMask keyBit = 0;          // Key: RecordedKeyBit
    std::uint8_t buttonBit = 0;  // Button: MOUSE_* bit
    bool down = false;
    int x = 0, y = 0;            // Button, Motion
    int pad = -1;                // PadSlot, PadGone: the pad's instance id
    std::uint8_t slot = 0;       // PadSlot: the PadSlot
    bool byStick = false;        // PadSlot: held by the left stick, not a button
};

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
    // A ClearScreen not yet carried out, and its colour: most frames cover the whole
    // screen with an opaque background next, and a software renderer's fill of the
    // screen was a fifth of a frame's work in the browser.
    bool clearPending = false;
    std::uint8_t pendingRed = 0, pendingGreen = 0, pendingBlue = 0;
    // The screen in one colour, copied over it to clear it where a copy is faster
    // than SDL's fill (the browser's), and that colour (-1: not made yet).
    SDL_Texture* clearPicture = nullptr;
    int clearPictureColour = -1;
    bool clipOn = false;     // drawing limited to `clip`
    bool clipEmpty = false;  // drawing limited to nothing at all
    SDL_Rect clip{0, 0, 0, 0};

    bool quitRequested = false;
    bool muted = false;
    // Input events not yet in a record, oldest first (see TakeInputState).
    std::deque<QueuedInput> pendingInput;
    InputState input;          // the state the last record was made from
    bool pauseKeyPressed = false;
    bool languageKeyPressed = false;
    std::string droppedFile;   // dropped on the window since the last TakeWindowRequests
    bool focusLost = false;    // a focus loss or hiding since the last TakeWindowRequests
    bool hadFocus = false;     // the window has had the keyboard focus at some time
    ScreenControls controls;   // what touch and pad mean on the current screen
    bool padInUse = false;     // see PadInUse
    bool touchSeen = false;    // a finger has touched the window: the on-screen buttons show

    long presentCount = 0;
    int failedImageLoads = 0;
};

// What outlives one session: settings made before InitializeKit and test seams.
struct Process {
    bool pacing = true;
    std::uint64_t nextDeadline = 0;  // performance-counter time the next present may return
    int passPercent = 100;           // the share of kFramesPerSecond the loop runs (SetPassRate)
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
// Carries out a ClearScreen still pending; the screen must be the bound target.
// Everything that draws on the screen or reads it calls this first, except a
// draw that covers the whole screen opaquely (see ScreenCoveredBy).
void ClearIfPending();
// Whether an opaque copy to this rectangle (screen pixels) replaces every pixel of
// the screen, under the current clip.
bool ScreenCoveredBy(float x, float y, float width, float height);
// Sends every queued draw to its target: SDL must not see a window change with
// draws still queued, or some back ends send them to the window instead.
void FlushDrawing();
// Copies the screen into the window, letterboxed, and shows it. No pacing.
void ShowScreen();
#ifdef __EMSCRIPTEN__
// In the browser, with SDL's software renderer: the screen into the canvas at the
// display's pixels, with the on-screen buttons (kit/browser/CanvasPresent.cpp).
// False where it cannot, and SDL shows the window instead.
bool PresentInCanvas();
void ForgetButtonLayer();  // before the renderer goes
#endif
// Handles every pending SDL event.
void HandleEvents();
// In the browser: tells the page which keys to keep from the browser (the key
// table's keptFromBrowser rows); nothing elsewhere.
void PublishKeptKeys();
// Rebuilds the screen target for the window's current output size, keeping what is drawn.
void FitScreenTarget();
// The screen's part of its target texture, in target pixels: the target may be a
// column wider (see MakeScreenTexture), so whole-screen reads and copies name it.
SDL_Rect ScreenArea();

// The file on disk for a path as the game writes it: '\' separators, and a case
// that may differ from the file's.
std::string DiskPath(const std::string& gamePath);

// Input events into the queue: a key (RecordedKeyBit) or mouse button (MOUSE_*)
// going down or up, the cursor moving; screen pixels.
void QueueKey(KeyMask keyBit, bool down);
void QueueButtonAt(int buttonBit, bool down, int x, int y);
void QueueMotionAt(int x, int y);
// Presses or lets go what a touch button or pad slot stands for: a key code,
// kLeftClick or kRightClick (at the cursor).
void QueueAction(int action, bool down);
// Where the cursor is once the queued input has been applied.
ScreenPoint LatestCursor();
// A point in window coordinates onto the screen.
ScreenPoint ScreenPointOf(int windowX, int windowY);

// Pads (KitPad.cpp): true when the event was a pad's.
bool HandlePadEvent(const SDL_Event& event);
// Gives the queued pad entries what the current screen makes of them: keys, clicks
// at the cursor as it is at that point of the queue, or nothing.
void TranslatePadInput();
// Moves the cursor by the sticks that move it, once per pass.
void MovePadCursor();
void StartPads();
void StopPads();
// Touch (KitTouch.cpp): true when the event was a finger's.
bool HandleTouchEvent(const SDL_Event& event);
// The on-screen buttons over the window's output, once a finger has been seen.
void DrawTouchButtons(int outputWidth, int outputHeight);
// Output pixels per point: per window pixel on the desktop, per CSS pixel in the browser.
double PixelsPerPoint(int outputWidth);
// Beneath the screen, where the window leaves room: a readable copy of the frame's
// lines of text that are drawn too small to read there.
void DrawReadableCopy(int outputWidth, int outputHeight, double pixelsPerPoint);
// The lines of text the frame drew and their heights, as one string: what the
// readable copy is made from, so that its pictures are made again when it changes.
std::string FrameLinesKey();
void StartTouch();  // before the renderer is made
void StopTouch();

// Per-feature set-up and tear-down, called by InitializeKit and ShutdownKit.
void StartImages();
void StopImages();
// Decodes the next loaded picture whose pixels nobody has drawn yet, so that the
// first draw of a screen finds them ready, if it should take less than msLeft;
// false when none is left or the next would take longer.
bool DecodeWaitingPicture(double msLeft);
bool StartText();
void StopText();

// Prints the line on stderr the first time the topic comes up in this run; true
// when it did.
bool SayOnce(const std::string& topic, const std::string& line);
// Tells, once per file, that a picture or sound (`kind`) cannot be used, why, and
// what the game does without it.
void ReportUnusableFileOnce(const char* kind, const std::string& file, const char* why, const char* without);

// Pacing, one file for the desktop and one for the browser (kit/pacing/).
// Blocks until the performance counter reaches the deadline, handling nothing.
void WaitUntil(Uint64 deadline);
// Holds the loop to kFramesPerSecond passes a second (or the share SetPassRate
// asked for); called by every present.
void PaceFrame();
// Milliseconds from one pass to the next at the rate asked for.
double PassPeriodMs();

}  // namespace kit_internal

// Events: keys, mouse, window changes and quitting. Input events wait in a queue
// until the loop takes the next pass's input state.
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <iterator>
#include <string>

#include "kit/Kit.h"
#include "kit/KitLoop.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/ScreenMapping.h"

using namespace kit_internal;

namespace {
// The keys of the key table as SDL knows them: a second column of kit/KeyTable.h,
// row for row, kept here because SDL's names stay in the kit's .cpp files.
struct KeyBinding {
    // One of the KEY_ codes from the key table. BindsEveryRow compares it with the code in the
    // same row of kKeyTable, which is what lets one index serve both arrays.
    int gameCode;
    SDL_Scancode scancode;
    const char* browserCode;  // the key's KeyboardEvent.code in a browser
};
// The order of the rows matters: PublishKeptKeys takes keptFromBrowser from row i of kKeyTable and
// the browser's name from row i here. A new key goes into both tables at the same place, or the
// static_assert below stops the build.
constexpr KeyBinding kKeyBindings[] = {
    {KEY_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},  {KEY_BACK, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {KEY_T, SDL_SCANCODE_T, "KeyT"},              {KEY_RETURN, SDL_SCANCODE_RETURN, "Enter"},
    {KEY_SPACE, SDL_SCANCODE_SPACE, "Space"},     {KEY_F1, SDL_SCANCODE_F1, "F1"},
    {KEY_F2, SDL_SCANCODE_F2, "F2"},              {KEY_F3, SDL_SCANCODE_F3, "F3"},
    {KEY_F4, SDL_SCANCODE_F4, "F4"},              {KEY_UP, SDL_SCANCODE_UP, "ArrowUp"},
    {KEY_LEFT, SDL_SCANCODE_LEFT, "ArrowLeft"},   {KEY_RIGHT, SDL_SCANCODE_RIGHT, "ArrowRight"},
    {KEY_DOWN, SDL_SCANCODE_DOWN, "ArrowDown"},   {KEY_S, SDL_SCANCODE_S, "KeyS"},
    {KEY_L, SDL_SCANCODE_L, "KeyL"},              {KEY_Z, SDL_SCANCODE_Z, "KeyZ"},
    {KEY_TAB, SDL_SCANCODE_TAB, "Tab"},           {KEY_C, SDL_SCANCODE_C, "KeyC"},
    {KEY_F5, SDL_SCANCODE_F5, "F5"},              {KEY_F6, SDL_SCANCODE_F6, "F6"},
    {KEY_F7, SDL_SCANCODE_F7, "F7"},              {KEY_F8, SDL_SCANCODE_F8, "F8"},
};

// The lengths are compared first, so the loop can index both tables with one counter without
// running past the shorter one.
constexpr bool BindsEveryRow() {
    if (std::size(kKeyBindings) != std::size(kKeyTable)) return false;
    for (std::size_t i = 0; i < std::size(kKeyTable); ++i) {
        if (kKeyBindings[i].gameCode != kKeyTable[i].code) return false;
    }
    return true;
}
static_assert(BindsEveryRow(), "one binding per row of the key table, in its order");

// A code outside the table gives SDL_SCANCODE_UNKNOWN, which PushKey takes as a reason to inject
// nothing.
SDL_Scancode ScancodeOf(int gameCode) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.gameCode == gameCode) return binding.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}


// Buttons other than these three give 0, and QueueMouseButton drops them before they touch the
// queue or the pad flag.
int ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return 0;
    }
}

// The reverse of ButtonBit for injected events. It expects the bit of one button; a value that
// matches no case gives 0, and PushButton then sends nothing.
Uint8 SdlButton(int buttonBit) {
    switch (buttonBit) {
        case MOUSE_LEFT: return SDL_BUTTON_LEFT;
        case MOUSE_RIGHT: return SDL_BUTTON_RIGHT;
        case MOUSE_MIDDLE: return SDL_BUTTON_MIDDLE;
        default: return 0;
    }
}

// The present mode is read from the window's own flags, not from a remembered value, so the toggle
// still goes the right way after the window system changed the mode itself.
void ToggleFullscreen() {
    SDL_Window* window = S().window;
    FlushDrawing();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The flag flips before the listener is called, so a listener that asks IsMuted gets the new
// state. Both the M key and SetMuted come through here, which keeps the listener informed of
// either.
void ToggleMute() {
    Session& s = S();
    s.muted = !s.muted;
    if (P().muteListener) P().muteListener(s.muted);
}

void QueueMouseButton(const SDL_MouseButtonEvent& button) {
    const int bit = ButtonBit(button.button);
    if (bit == 0) return;
    // Only a press hands control back from the pad to the mouse; the release of a button leaves
    // the flag as it is.
    if (button.state == SDL_PRESSED) S().padInUse = false;
    const ScreenPoint point = ScreenPointOf(button.x, button.y);
    QueueButtonAt(bit, button.state == SDL_PRESSED, point.x, point.y);
}

// The reverse of ScancodeOf. An unbound key gives 0, which OnKey passes to RecordedKeyBit like any
// other code, dropping the key if no bit comes back.
int GameCodeOf(SDL_Scancode code) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.scancode == code) return binding.gameCode;
    }
    return 0;
}

// The window's own keys are picked out on the press alone and return before anything is queued.
// Their releases still run to the end: after Alt+Enter the release of Enter may be queued with no
// press before it, and TakeInputState ignores it because the key is not held.
void OnKey(const SDL_KeyboardEvent& key) {
    Session& s = S();
    const SDL_Scancode code = key.keysym.scancode;
    const bool down = key.state == SDL_PRESSED;
    if (key.repeat) return;  // a key held down is one press, however long
    if (down) {
        const Uint16 mods = key.keysym.mod;
        if (code == SDL_SCANCODE_F11) return ToggleFullscreen();
        // Alt+Enter belongs to the window, not to the game's Enter.
        if (code == SDL_SCANCODE_RETURN && (mods & KMOD_ALT)) return ToggleFullscreen();
        // Shift and the lock keys still count as plain, so Shift+M mutes, while Ctrl+M passes on
        // and ends at GameCodeOf, which has no row for M.
        const bool plain = !(mods & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
        if (code == SDL_SCANCODE_M && plain) return ToggleMute();
        if (code == SDL_SCANCODE_P && plain) {
            s.pauseKeyPressed = true;
            return;
        }
        // L switches the language on the main menu and is a game key elsewhere (the
        // sandbox loads with it), so it also goes on into the record.
        if (code == SDL_SCANCODE_L && plain) s.languageKeyPressed = true;
    }
    // Releases arrive here without any look at the modifiers, so a key pressed alone is still let
    // go when Ctrl or Alt went down in the meantime.
    const KeyMask bit = RecordedKeyBit(GameCodeOf(code));
    if (bit == 0) return;
    if (down) s.padInUse = false;
    QueueKey(bit, down);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            S().quitRequested = true;
            break;
        // SDL sends this event for size changes made by the program as well as by the player, so a
        // fullscreen switch that changes the size passes here too. The target is fitted first,
        // then shown.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitScreenTarget();
            ShowScreen();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ShowScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Stays set after the focus goes again. TakeWindowRequests needs it to tell a window
            // that lost its focus from one that never had it.
            S().hadFocus = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Only a note that something happened; TakeWindowRequests decides from the window's
            // flags whether the player is really away.
            S().focusLost = true;
            break;
        default:
            break;
    }
}
}  // namespace

#ifdef __EMSCRIPTEN__
// The codes come as one string with single spaces between them, so no code may contain a space.
// UTF8ToString makes a JavaScript copy, so the caller's string may go once the call returns. A
// page without gamePage is left alone.
EM_JS(void, KeepKeysOnPage, (const char* codes), {
    if (window.gamePage) window.gamePage.keptKeys = new Set(UTF8ToString(codes).split(' '));
});
#endif

namespace kit_internal {
// Outside a browser this does nothing. Were Tab and F5 the only rows marked as kept, the page
// would receive "Tab F5".
void PublishKeptKeys() {
#ifdef __EMSCRIPTEN__
    std::string codes;
    for (std::size_t i = 0; i < std::size(kKeyTable); ++i) {
        if (!kKeyTable[i].keptFromBrowser) continue;
        if (!codes.empty()) codes += ' ';
        codes += kKeyBindings[i].browserCode;
    }
    KeepKeysOnPage(codes.c_str());
#endif
}

// Empties SDL's event queue into the kit's own queue and the session's flags. The held keys,
// buttons and cursor do not change here; that waits for TakeInputState.
void HandleEvents() {
    Session& s = S();
    if (!s.up) return;
    FlushDrawing();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Touch is asked first and the pad sees only what touch did not take. An event either of
        // them takes goes no further, so it cannot also count as a key or mouse event below.
        if (HandleTouchEvent(event) || HandlePadEvent(event)) continue;
        switch (event.type) {
            case SDL_QUIT:
                s.quitRequested = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(event.key);
                break;
            // The mouse SDL makes up from a finger would click a second time:
            // touch has its own way in (KitTouch.cpp).
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    const ScreenPoint point = ScreenPointOf(event.motion.x, event.motion.y);
                    QueueMotionAt(point.x, point.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                QueueMouseButton(event.button);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window);
                break;
            case SDL_DROPFILE:
                if (event.drop.file) {
                    // The path is copied before SDL's string is freed, since the receiver of a
                    // drop event owns that string. With several files dropped before the next
                    // TakeWindowRequests, the last one remains.
                    s.droppedFile = event.drop.file;
                    SDL_free(event.drop.file);
                }
                break;
            default:
                break;
        }
    }
    // SDL itself switches render targets while it handles a resize; draw on the
    // screen again with its scale and clip.
    BindScreen();
}
}  // namespace kit_internal

// A result of -1 means either that the kit is not up or that quitting was asked for. The quit flag
// is not cleared by reading it here.
int PumpMessages() {
    Session& s = S();
    if (!s.up) return -1;
    HandleEvents();
    return s.quitRequested ? -1 : 0;
}

// The listener is not told the present state on registering, only later changes. Passing nullptr
// removes it.
int SetMuteListener(void (*listener)(bool muted)) {
    P().muteListener = listener;
    return 0;
}

bool IsMuted() { return S().up && S().muted; }

// Asking for the state already in force does not call the listener.
int SetMuted(bool muted) {
    Session& s = S();
    if (!s.up) return -1;
    if (s.muted != muted) ToggleMute();
    return 0;
}

// SDL's desktop fullscreen flag includes the bit of plain fullscreen, so testing for any of its
// bits recognises both modes.
bool IsFullscreen() {
    return S().up && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int SetFullscreen(bool fullscreen) {
    if (!S().up) return -1;
    if (IsFullscreen() != fullscreen) ToggleFullscreen();
    return 0;
}

void SetScreenControls(const ScreenControls& controls) { S().controls = controls; }

bool PadInUse() { return S().padInUse; }

// Plays queued input onto the held state, letting each key and button change at most once per
// call, so a tap shorter than a pass is not lost. With Z down, up, down in the queue, the first
// call sees it held, the second released and the third held again. The pad's functions run first,
// so anything they queue belongs to this pass.
InputState TakeInputState() {
    Session& s = S();
    TranslatePadInput();
    MovePadCursor();
    InputState& state = s.input;
    KeyMask keysChanged = 0, keysWaiting = 0;
    std::uint8_t buttonsChanged = 0;
    // Once a button's second change waits, the cursor waits with it: a click is
    // seen where it happened. Keys wait each on their own.
    bool pointerWaiting = false;
    std::deque<QueuedInput> waiting;
    for (const QueuedInput& input : s.pendingInput) {
        if (input.kind == QueuedInput::Kind::Key) {
            const bool held = (state.keysHeld & input.keyBit) != 0;
            // Once one change of a key waits, its later ones must wait too. In down, up, down the
            // last event matches the state held at that moment and would otherwise be dropped as
            // no change, leaving the key released at the end.
            if (keysWaiting & input.keyBit) {
                waiting.push_back(input);
            } else if (held != input.down && (keysChanged & input.keyBit)) {
                keysWaiting |= input.keyBit;  // its second change: the next pass's
                waiting.push_back(input);
            } else if (held != input.down) {
                keysChanged |= input.keyBit;
                // Flipping the bit is enough, because this branch is reached only when the held
                // state differs from the event's.
                state.keysHeld ^= input.keyBit;
            }
            continue;
        }
        if (pointerWaiting) {
            waiting.push_back(input);
            continue;
        }
        if (input.kind == QueuedInput::Kind::Button) {
            const bool held = (state.buttonsHeld & input.buttonBit) != 0;
            // Left pressed and released at (10, 10), then a move to (80, 80): this pass returns
            // the button held at (10, 10), and both the release and the move stay for the next
            // one.
            if (held != input.down && (buttonsChanged & input.buttonBit)) {
                pointerWaiting = true;
                waiting.push_back(input);
                continue;
            }
            if (held != input.down) {
                buttonsChanged |= input.buttonBit;
                state.buttonsHeld ^= input.buttonBit;
            }
        }
        // Button events set the cursor as well as moves, so a press counts at its own position
        // even when no move came before it.
        state.mouseX = input.x;
        state.mouseY = input.y;
    }
    // What waits keeps its order and goes ahead of anything queued before the next call.
    s.pendingInput.swap(waiting);
    return state;
}

// Each request is handed out once: the flags and the dropped file are cleared on the way out, so a
// second call straight after reports none of them.
WindowRequests TakeWindowRequests() {
    Session& s = S();
    WindowRequests requests;
    requests.pauseKey = s.pauseKeyPressed;
    requests.languageKey = s.languageKeyPressed;
    // Opening a window can hide and show it again on the way; what counts is that
    // the player is away now: the window hidden or minimised, or its focus gone.
    const Uint32 flags = s.window ? SDL_GetWindowFlags(s.window) : 0;
    const bool away = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0 ||
                      (s.hadFocus && !(flags & SDL_WINDOW_INPUT_FOCUS));
    // Both parts are needed. Focus lost and regained between two calls gives false, and the note
    // is cleared below all the same, so it cannot surface later.
    requests.focusLost = s.focusLost && away;
    requests.droppedFile = std::move(s.droppedFile);
    // A moved-from string holds an unspecified value, so it is emptied explicitly.
    s.droppedFile.clear();
    s.pauseKeyPressed = false;
    s.languageKeyPressed = false;
    s.focusLost = false;
    return requests;
}

namespace kit_test {
namespace {
// Goes through SDL's queue, so the key takes effect only when HandleEvents runs and then follows
// the same path as a real one. The modifiers stay zero, which makes it a plain press.
void PushKey(int keyCode, bool down) {
    const SDL_Scancode code = ScancodeOf(keyCode);
    if (code == SDL_SCANCODE_UNKNOWN || !S().up) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(S().window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&event);
}

// Where the last injected move went, in screen pixels. A button pushed right
// after a move must land there, not where the kit saw the cursor last: the
// move's event has not been handled yet.
bool injectedCursorKnown = false;
int injectedCursorX = 0;
int injectedCursorY = 0;

// The position is turned into window coordinates because QueueMouseButton maps it back with
// ScreenPointOf. The zeroed event keeps its mouse id at 0, not SDL_TOUCH_MOUSEID, so HandleEvents
// does not discard it.
void PushButton(int buttonBit, bool down) {
    const Uint8 button = SdlButton(buttonBit);
    if (button == 0 || !S().up) return;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    const int x = injectedCursorKnown ? injectedCursorX : S().input.mouseX;
    const int y = injectedCursorKnown ? injectedCursorY : S().input.mouseY;
    const ScreenPoint at = ScreenToWindow(x, y, windowWidth, windowHeight, outputWidth, outputHeight);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(S().window);
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}
}  // namespace

void PressKey(int keyCode) { PushKey(keyCode, true); }
void ReleaseKey(int keyCode) { PushKey(keyCode, false); }

void DropFile(const std::string& path) {
    if (!S().up) return;
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    // Allocated with SDL's own function because HandleEvents releases it with SDL_free.
    event.drop.file = SDL_strdup(path.c_str());
    SDL_PushEvent(&event);
}

void MoveMouse(int x, int y) {
    if (!S().up) return;
    injectedCursorKnown = true;
    injectedCursorX = x;
    injectedCursorY = y;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    const ScreenPoint at = ScreenToWindow(x, y, windowWidth, windowHeight, outputWidth, outputHeight);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(S().window);
    event.motion.x = at.x;
    event.motion.y = at.y;
    SDL_PushEvent(&event);
}

void PressMouseButton(int buttonBit) { PushButton(buttonBit, true); }
void ReleaseMouseButton(int buttonBit) { PushButton(buttonBit, false); }

void RequestQuit() {
    if (!S().up) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Sends a press and its release together. For L this both raises the language request and, if the
// key has a recorded bit, queues the two changes, which TakeInputState then spreads over two
// passes.
void TapWindowKey(WindowKey key) {
    if (!S().up) return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(S().window);
    event.key.state = SDL_PRESSED;
    switch (key) {
        case WindowKey::F11: event.key.keysym.scancode = SDL_SCANCODE_F11; break;
        case WindowKey::AltEnter:
            event.key.keysym.scancode = SDL_SCANCODE_RETURN;
            event.key.keysym.mod = KMOD_LALT;
            break;
        case WindowKey::M: event.key.keysym.scancode = SDL_SCANCODE_M; break;
        case WindowKey::P: event.key.keysym.scancode = SDL_SCANCODE_P; break;
        case WindowKey::L: event.key.keysym.scancode = SDL_SCANCODE_L; break;
    }
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
    // The same event is sent again with only its type and state changed, so the scancode and
    // modifier match those of the press.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// The events set hadFocus and focusLost but do not alter the window's real flags.
// TakeWindowRequests therefore reports the loss only if the window is hidden, minimised or without
// input focus at that time.
void LoseFocus() {
    if (!S().up) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(S().window);
    // As the window system tells it: the focus was there, then it went.
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// The leading :: is needed: without it the name would find this function itself and recurse
// without end.
bool IsFullscreen() { return ::IsFullscreen(); }
}  // namespace kit_test

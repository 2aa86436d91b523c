// Touch: a finger moves the cursor while it is down and clicks where it lifts, so
// a tap is a click at that point and a drag aims before the click. On-screen
// buttons, shown once a finger has been seen, press the current screen's keys.
// Everything ends as ordinary keys, buttons and cursor moves in the input queue.
#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/TouchLayout.h"

using namespace kit_internal;

namespace {
struct HeldButton {
    SDL_FingerID finger;
    int action;
    TouchButtonBox box;   // where it was pressed (the pad steers from its centre)
    int arrowsHeld = 0;   // the pad: the arrow keys it holds now, as a set of kArrows bits
    int fingerX = 0, fingerY = 0;  // the pad: the finger, in output pixels
};

// The pad's arrows, one bit each in HeldButton::arrowsHeld.
constexpr int kArrows[] = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};

struct TouchState {
    bool pointerDown = false;  // a finger on the game moves the cursor
    SDL_FingerID pointer = 0;
    bool pointerHolds = false;  // ... and holds the left button (ScreenControls::fingerHolds)
    std::vector<HeldButton> held;  // fingers on on-screen buttons
    bool picturesLoaded = false;
    std::unordered_map<int, SDL_Texture*> pictures;  // by action
};

TouchState& T() {
    static TouchState state;
    return state;
}

#ifdef __EMSCRIPTEN__
// The canvas's width on the page in CSS pixels (0 before it is laid out).
EM_JS(double, CanvasCssWidth, (), {
    var canvas = Module['canvas'];
    return canvas ? canvas.getBoundingClientRect().width : 0;
});
#endif
}  // namespace

namespace kit_internal {
double PixelsPerPoint(int outputWidth) {
#ifdef __EMSCRIPTEN__
    // Whatever SDL takes the window's size to be, a CSS pixel is what a finger meets.
    const double css = CanvasCssWidth();
    if (css > 0 && outputWidth > 0) return outputWidth / css;
#endif
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    return windowWidth > 0 && outputWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
}
}  // namespace kit_internal

namespace {
#ifdef __EMSCRIPTEN__
// The buttons as the page lays them out, in CSS pixels, in Module.touchButtons:
// the page's tests press them where the player would see them.
EM_JS(void, PublishTouchButtons, (const int* buttons, int count), {
    var list = [];
    for (var i = 0; i < count; i++) {
        var b = HEAP32.subarray((buttons >> 2) + i * 4, (buttons >> 2) + i * 4 + 4);
        list.push({ action: b[0], x: b[1], y: b[2], size: b[3] });
    }
    Module.touchButtons = list;
});

void Publish(const std::vector<TouchButtonBox>& layout, int outputWidth) {
    static std::vector<int> published;
    std::vector<int> flat;
    const double pixelsPerPoint = PixelsPerPoint(outputWidth);
    const auto css = [&](int v) { return static_cast<int>(std::lround(v / pixelsPerPoint)); };
    for (const TouchButtonBox& b : layout) flat.insert(flat.end(), {b.action, css(b.x), css(b.y), css(b.size)});
    if (flat == published) return;
    published = flat;
    PublishTouchButtons(flat.data(), static_cast<int>(flat.size() / 4));
}
#endif

#ifdef __EMSCRIPTEN__
// The page notes a touch on itself (page.js), such as the tap that started the game.
EM_JS(int, PageWasTouched, (), { return window.gamePage && window.gamePage.touched ? 1 : 0; });
#else
bool PageWasTouched() { return false; }
#endif

// Each key's picture is its row's; the buttons that are no key have their own.
const char* PictureName(int action) {
    switch (action) {
        case kRightClick: return "next";
        case kPauseButton: return "pause";
        case kArrowPad: return "pad";
        default: break;
    }
    const KeyRow* row = FindKey(action);
    return row ? row->touchPicture : nullptr;
}

std::vector<int> TouchActions() {
    std::vector<int> actions = {kRightClick, kPauseButton, kArrowPad};
    for (const KeyRow& row : kKeyTable) {
        if (row.touchPicture) actions.push_back(row.code);
    }
    return actions;
}

void LoadPictures() {
    TouchState& t = T();
    t.picturesLoaded = true;
    for (int action : TouchActions()) {
        const std::string path = DiskPath(std::string("picture\\touch\\") + PictureName(action) + ".bmp");
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) continue;  // drawn as a plain square instead
        SDL_Texture* texture = SDL_CreateTextureFromSurface(S().renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        t.pictures[action] = texture;
    }
}

// SDL's renderer measures a finger against its own viewport, which here is not
// the window's; the kit maps points itself. Before that, this keeps the place on
// the whole window in the finger's dx and dy (its moves are not used).
int KeepWindowPlace(void*, SDL_Event* event) {
    if (event->type == SDL_FINGERDOWN || event->type == SDL_FINGERUP || event->type == SDL_FINGERMOTION) {
        event->tfinger.dx = event->tfinger.x;
        event->tfinger.dy = event->tfinger.y;
    }
    return 0;
}

std::vector<TouchButtonBox> LayoutFor(int outputWidth, int outputHeight) {
    return LayOutTouchButtons(S().controls.touchKeys, outputWidth, outputHeight, PixelsPerPoint(outputWidth));
}

std::vector<TouchButtonBox> CurrentLayout() {
    int outputWidth = 0, outputHeight = 0;
    OutputSize(&outputWidth, &outputHeight);
    if (!S().touchSeen) return {};
    return LayoutFor(outputWidth, outputHeight);
}

// The arrows a finger on the pad asks for: those toward it from the pad's centre,
// two at once within a diagonal's eighth of the circle; none near the centre.
int ArrowsToward(const TouchButtonBox& pad, int x, int y) {
    const double dx = x - (pad.x + pad.size / 2.0), dy = y - (pad.y + pad.size / 2.0);
    const double length = std::hypot(dx, dy);
    if (length < pad.size * 0.12) return 0;
    // cos 67.5 degrees: each arrow covers three eighths of the circle around its side.
    const double reach = 0.3827 * length;
    return (dy < -reach ? 1 : 0) | (dx > reach ? 2 : 0) | (dy > reach ? 4 : 0) | (dx < -reach ? 8 : 0);
}

void SteerPad(HeldButton& held, int x, int y) {
    held.fingerX = x;
    held.fingerY = y;
    const int now = ArrowsToward(held.box, x, y);
    for (int i = 0; i < 4; ++i) {
        const int bit = 1 << i;
        if ((now & bit) != (held.arrowsHeld & bit)) QueueAction(kArrows[i], (now & bit) != 0);
    }
    held.arrowsHeld = now;
}

struct FingerPoint {
    int outputX, outputY;  // for the buttons
    ScreenPoint screen;    // for the game
    bool onGame;           // on the screen, not on a bar beside it
};

FingerPoint PointOf(const SDL_TouchFingerEvent& finger) {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    FingerPoint point;
    // Where on the whole window, as KeepWindowPlace kept it.
    const float x = finger.dx, y = finger.dy;
    point.outputX = static_cast<int>(x * outputWidth);
    point.outputY = static_cast<int>(y * outputHeight);
    point.screen = ScreenPointOf(static_cast<int>(x * windowWidth), static_cast<int>(y * windowHeight));
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    point.onGame = point.outputX >= box.x && point.outputX < box.x + box.w && point.outputY >= box.y &&
                   point.outputY < box.y + box.h;
    return point;
}

void FingerDown(const SDL_TouchFingerEvent& finger) {
    Session& s = S();
    TouchState& t = T();
    s.padInUse = false;
    const bool first = !s.touchSeen;
    s.touchSeen = true;
    const FingerPoint at = PointOf(finger);
    // The buttons appear with the first touch: that one only plays the game.
    if (!first) {
        for (const TouchButtonBox& button : CurrentLayout()) {
            if (!button.Contains(at.outputX, at.outputY)) continue;
            t.held.push_back({finger.fingerId, button.action, button});
            if (button.action == kArrowPad) {
                SteerPad(t.held.back(), at.outputX, at.outputY);
            } else if (button.action == kPauseButton) {
                s.pauseKeyPressed = true;  // exactly the P key
            } else {
                QueueAction(button.action, true);
            }
            return;
        }
    }
    // A finger on a bar beside its buttons plays nothing; a second finger on the game neither.
    if (!at.onGame || t.pointerDown) return;
    t.pointerDown = true;
    t.pointer = finger.fingerId;
    t.pointerHolds = s.controls.fingerHolds;
    QueueMotionAt(at.screen.x, at.screen.y);
    QueueButtonAt(TOUCH_FINGER, true, at.screen.x, at.screen.y);
    if (t.pointerHolds) QueueButtonAt(MOUSE_LEFT, true, at.screen.x, at.screen.y);
}

void FingerMotion(const SDL_TouchFingerEvent& finger) {
    TouchState& t = T();
    for (HeldButton& held : t.held) {
        if (held.finger != finger.fingerId || held.action != kArrowPad) continue;
        // The pad keeps steering wherever its finger goes, off the pad too.
        const FingerPoint at = PointOf(finger);
        SteerPad(held, at.outputX, at.outputY);
        return;
    }
    if (!t.pointerDown || finger.fingerId != t.pointer) return;
    const FingerPoint at = PointOf(finger);
    QueueMotionAt(at.screen.x, at.screen.y);
}

void FingerUp(const SDL_TouchFingerEvent& finger) {
    TouchState& t = T();
    for (auto it = t.held.begin(); it != t.held.end(); ++it) {
        if (it->finger != finger.fingerId) continue;
        if (it->action == kArrowPad) {
            SteerPad(*it, it->box.x + it->box.size / 2, it->box.y + it->box.size / 2);  // back to the centre
        } else if (it->action != kPauseButton) {
            QueueAction(it->action, false);
        }
        t.held.erase(it);
        return;
    }
    if (!t.pointerDown || finger.fingerId != t.pointer) return;
    t.pointerDown = false;
    // The click comes as the finger lifts: the press in one pass, the release in
    // the next, both where the finger left the glass. A holding finger lets go.
    const FingerPoint at = PointOf(finger);
    QueueMotionAt(at.screen.x, at.screen.y);
    if (!t.pointerHolds) QueueButtonAt(MOUSE_LEFT, true, at.screen.x, at.screen.y);
    QueueButtonAt(MOUSE_LEFT, false, at.screen.x, at.screen.y);
    // After the click: the click is the finger's, as the game sees it.
    QueueButtonAt(TOUCH_FINGER, false, at.screen.x, at.screen.y);
}
}  // namespace

namespace kit_internal {
bool HandleTouchEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN: FingerDown(event.tfinger); return true;
        case SDL_FINGERMOTION: FingerMotion(event.tfinger); return true;
        case SDL_FINGERUP: FingerUp(event.tfinger); return true;
        default: return false;
    }
}

void DrawTouchButtons(int outputWidth, int outputHeight) {
    Session& s = S();
    DrawReadableCopy(outputWidth, outputHeight, PixelsPerPoint(outputWidth));
    if (!s.touchSeen) return;
    TouchState& t = T();
    if (!t.picturesLoaded) LoadPictures();
    const std::vector<TouchButtonBox> layout = LayoutFor(outputWidth, outputHeight);
#ifdef __EMSCRIPTEN__
    Publish(layout, outputWidth);
#endif
    for (const TouchButtonBox& button : layout) {
        const bool pressed = std::any_of(t.held.begin(), t.held.end(),
                                         [&](const HeldButton& held) { return held.action == button.action; });
        // See-through over the game, so that it stays in sight under the button.
        const Uint8 alpha = pressed ? 255 : (button.overGame ? 130 : 220);
        const SDL_Rect rect{button.x, button.y, button.size, button.size};
        auto picture = t.pictures.find(button.action);
        if (picture != t.pictures.end()) {
            SDL_SetTextureAlphaMod(picture->second, alpha);
            SDL_RenderCopy(s.renderer, picture->second, nullptr, &rect);
        } else {
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(s.renderer, 200, 200, 200, alpha);
            SDL_RenderFillRect(s.renderer, &rect);
        }
    }
    // Where the pad's finger steers: a knob on the line from the centre, kept on the pad.
    for (const HeldButton& held : t.held) {
        if (held.action != kArrowPad) continue;
        const double cx = held.box.x + held.box.size / 2.0, cy = held.box.y + held.box.size / 2.0;
        double dx = held.fingerX - cx, dy = held.fingerY - cy;
        const double length = std::hypot(dx, dy), most = held.box.size * 0.33;
        if (length > most) dx *= most / length, dy *= most / length;
        const int knob = held.box.size / 3;
        const SDL_Rect rect{static_cast<int>(cx + dx) - knob / 2, static_cast<int>(cy + dy) - knob / 2, knob, knob};
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(s.renderer, 250, 250, 250, 170);
        SDL_RenderFillRect(s.renderer, &rect);
    }
}

void StartTouch() {
    // Watchers run in the order they were added: this one must come before the renderer's.
    SDL_AddEventWatch(KeepWindowPlace, nullptr);
    // A game started by a tap on the page shows its buttons at once.
    S().touchSeen = PageWasTouched();
}

void StopTouch() {
    SDL_DelEventWatch(KeepWindowPlace, nullptr);
    TouchState& t = T();
    for (auto& picture : t.pictures) SDL_DestroyTexture(picture.second);
    t = TouchState{};
}
}  // namespace kit_internal

namespace kit_test {
namespace {
void PushFinger(Uint32 type, int finger, int windowX, int windowY) {
    if (!S().up) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = (windowX + 0.5f) / static_cast<float>(windowWidth);
    event.tfinger.y = (windowY + 0.5f) / static_cast<float>(windowHeight);
    event.tfinger.pressure = 1.0f;
    event.tfinger.windowID = SDL_GetWindowID(S().window);
    SDL_PushEvent(&event);
}
}  // namespace

void TouchDown(int finger, int windowX, int windowY) { PushFinger(SDL_FINGERDOWN, finger, windowX, windowY); }
void TouchMove(int finger, int windowX, int windowY) { PushFinger(SDL_FINGERMOTION, finger, windowX, windowY); }
void TouchUp(int finger, int windowX, int windowY) { PushFinger(SDL_FINGERUP, finger, windowX, windowY); }

void TouchMouseClick(int windowX, int windowY) {
    if (!S().up) return;
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(S().window);
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = windowX;
    event.button.y = windowY;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

WindowPoint WindowPointOf(int screenX, int screenY) {
    if (!S().up) return {};
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    const ScreenPoint at = ScreenToWindow(screenX, screenY, windowWidth, windowHeight, outputWidth, outputHeight);
    return {at.x, at.y};
}

std::vector<TouchButton> TouchButtons() {
    std::vector<TouchButton> buttons;
    if (!S().up) return buttons;
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(S().window, &windowWidth, &windowHeight);
    OutputSize(&outputWidth, &outputHeight);
    for (const TouchButtonBox& box : CurrentLayout()) {
        TouchButton button;
        button.action = box.action;
        button.centre = {(box.x + box.size / 2) * windowWidth / outputWidth,
                         (box.y + box.size / 2) * windowHeight / outputHeight};
        button.overGame = box.overGame;
        buttons.push_back(button);
    }
    return buttons;
}
}  // namespace kit_test

// Pads through SDL's game controllers, any number at once, plugged in before or
// during play (each known by its instance id). Their buttons press what the
// current screen gives each slot (KitLoop.h); sticks move the cursor where the
// screen has one. Everything ends as ordinary keys, buttons and cursor moves in
// the input queue; Start asks for a pause as P does. A button or stick direction
// is queued as itself and given its meaning when the next record is taken: a press
// made while one screen hands over to the next (a blind is one long pass) means
// what the new screen makes of it, as a key pressed then would.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"

using namespace kit_internal;

namespace {
// A stick counts as an arrow past the first, and lets go under the second.
constexpr int kArrowOn = 16000;
constexpr int kArrowOff = 12000;
// Below this a stick is at rest; at full tilt the cursor moves this far a pass.
constexpr int kCursorDeadZone = 7000;
constexpr float kCursorPixelsPerPass = 12.0f;

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::uint16_t buttonSlots = 0;  // PadSlot bits held by buttons
    std::uint16_t stickSlots = 0;   // PadSlot bits held by the left stick
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX] = {};
};

// What the records have been given so far: each pad's slots as of the last queued
// entry translated, and what each held slot pressed.
struct Translated {
    SDL_JoystickID id = -1;
    std::uint16_t buttonSlots = 0, stickSlots = 0;
    // Directions the stick held while it moved the cursor: no arrows until let go,
    // or a stick steering toward a menu item would choose a level on the next screen.
    std::uint16_t steeredSlots = 0;
};

struct PadState {
    bool started = false;
    std::vector<Pad> pads;
    std::vector<Translated> translated;
    std::uint16_t held = 0;          // slots held by any pad, as translated
    int pressedAs[kPadSlots] = {};   // what each held slot pressed, let go when it is
    float cursorRestX = 0, cursorRestY = 0;  // fractions of a pixel not moved yet
};

PadState& Pads() {
    static PadState state;
    return state;
}

// Pads a test plugged in (kit_test::PlugPad), by the number it was given.
struct VirtualPad {
    int number;
    SDL_Joystick* joystick;
};
std::vector<VirtualPad> virtualPads;
int nextPadNumber = 1;

constexpr std::uint16_t Bit(int slot) { return static_cast<std::uint16_t>(1u << slot); }
static_assert(kPadSlots <= 16, "a pad's slots are one 16-bit mask");

int SlotOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PAD_A;
        case SDL_CONTROLLER_BUTTON_B: return PAD_B;
        case SDL_CONTROLLER_BUTTON_X: return PAD_X;
        case SDL_CONTROLLER_BUTTON_Y: return PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PAD_BACK;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PAD_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PAD_LEFT_STICK;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PAD_RIGHT_STICK;
        default: return -1;
    }
}

Pad* Find(SDL_JoystickID id) {
    for (Pad& pad : Pads().pads) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

bool LeftStickMovesCursor() { return S().controls.cursor == PadCursor::EitherStick; }

// A slot of one pad going down or up, queued in order with every other input.
void QueueSlot(SDL_JoystickID id, int slot, bool byStick, bool down) {
    QueuedInput input{QueuedInput::Kind::PadSlot};
    input.pad = id;
    input.slot = static_cast<std::uint8_t>(slot);
    input.byStick = byStick;
    input.down = down;
    S().pendingInput.push_back(input);
    if (down) S().padInUse = true;
}

// One direction of the left stick, with some give so that it does not flicker.
void StickDirection(Pad& pad, int slot, int value) {
    const bool on = (pad.stickSlots & Bit(slot)) != 0;
    if (!on && value > kArrowOn) {
        pad.stickSlots |= Bit(slot);
        QueueSlot(pad.id, slot, true, true);
    }
    if (on && value < kArrowOff) {
        pad.stickSlots &= static_cast<std::uint16_t>(~Bit(slot));
        QueueSlot(pad.id, slot, true, false);
    }
}

// The right trigger, pulled past half way, is a button; it counts with the buttons,
// whatever the left stick does.
void ReadTrigger(Pad& pad) {
    const bool on = (pad.buttonSlots & Bit(PAD_RIGHT_TRIGGER)) != 0;
    const int value = pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
    const bool pulled = on ? value >= kArrowOff : value > kArrowOn;
    if (pulled == on) return;
    pad.buttonSlots ^= Bit(PAD_RIGHT_TRIGGER);
    QueueSlot(pad.id, PAD_RIGHT_TRIGGER, false, pulled);
}

void ReadLeftStick(Pad& pad) {
    const int x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
    StickDirection(pad, PAD_RIGHT, x);
    StickDirection(pad, PAD_LEFT, -x);
    StickDirection(pad, PAD_DOWN, y);
    StickDirection(pad, PAD_UP, -y);
}

Translated& TranslatedOf(SDL_JoystickID id) {
    auto& all = Pads().translated;
    for (Translated& pad : all) {
        if (pad.id == id) return pad;
    }
    all.push_back({id});
    return all.back();
}

// A key or button entry for what a slot stands for on the current screen.
void Emit(std::deque<QueuedInput>& out, int action, bool down, ScreenPoint cursor) {
    if (action == kLeftClick || action == kRightClick) {
        QueuedInput input{QueuedInput::Kind::Button};
        input.buttonBit = static_cast<std::uint8_t>(action == kLeftClick ? MOUSE_LEFT : MOUSE_RIGHT);
        input.down = down;
        input.x = cursor.x;
        input.y = cursor.y;
        out.push_back(input);
        return;
    }
    const KeyMask bit = RecordedKeyBit(action);
    if (bit == 0) return;
    QueuedInput input{QueuedInput::Kind::Key};
    input.keyBit = bit;
    input.down = down;
    out.push_back(input);
}

// Presses and lets go whatever changed among the slots held by any pad, as the
// current screen gives them meaning.
void ApplySlots(std::deque<QueuedInput>& out, ScreenPoint cursor) {
    Session& s = S();
    PadState& state = Pads();
    std::uint16_t now = 0;
    for (Translated& pad : state.translated) {
        now |= pad.buttonSlots;
        if (LeftStickMovesCursor()) pad.steeredSlots |= pad.stickSlots;
        now |= pad.stickSlots & static_cast<std::uint16_t>(~pad.steeredSlots);
    }
    for (int slot = 0; slot < kPadSlots; ++slot) {
        const bool was = (state.held & Bit(slot)) != 0, is = (now & Bit(slot)) != 0;
        if (is && !was) {
            state.pressedAs[slot] = s.controls.pad[slot];
            if (state.pressedAs[slot] != 0) Emit(out, state.pressedAs[slot], true, cursor);
        } else if (was && !is) {
            if (state.pressedAs[slot] != 0) Emit(out, state.pressedAs[slot], false, cursor);
            state.pressedAs[slot] = 0;
        }
    }
    state.held = now;
}

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {  // SDL can announce a pad twice at start-up
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    Pads().pads.push_back(pad);
}

void Close(SDL_JoystickID id) {
    auto& pads = Pads().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& pad) { return pad.id == id; });
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->controller);
    pads.erase(it);
    QueuedInput gone{QueuedInput::Kind::PadGone};  // whatever it held is let go
    gone.pad = id;
    S().pendingInput.push_back(gone);
}

// A stick's tilt past the dead zone, 0..1 along each axis with its sign.
float Tilt(Sint16 value) {
    const int magnitude = std::abs(static_cast<int>(value));
    if (magnitude <= kCursorDeadZone) return 0.0f;
    const float share = static_cast<float>(magnitude - kCursorDeadZone) / (32767 - kCursorDeadZone);
    return (value < 0 ? -1.0f : 1.0f) * std::min(1.0f, share);
}
}  // namespace

namespace kit_internal {
bool HandlePadEvent(const SDL_Event& event) {
    Session& s = S();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            if (!pad) return true;
            const bool down = event.cbutton.state == SDL_PRESSED;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                if (down) {
                    s.padInUse = true;
                    s.pauseKeyPressed = true;
                }
                return true;
            }
            const int slot = SlotOf(event.cbutton.button);
            if (slot < 0 || ((pad->buttonSlots & Bit(slot)) != 0) == down) return true;
            pad->buttonSlots ^= Bit(slot);
            QueueSlot(pad->id, slot, false, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (!pad || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            pad->axes[event.caxis.axis] = event.caxis.value;
            ReadLeftStick(*pad);
            ReadTrigger(*pad);
            return true;
        }
        default:
            return false;
    }
}

void TranslatePadInput() {
    Session& s = S();
    PadState& state = Pads();
    std::deque<QueuedInput> out;
    ScreenPoint cursor{s.input.mouseX, s.input.mouseY};
    for (const QueuedInput& input : s.pendingInput) {
        switch (input.kind) {
            case QueuedInput::Kind::PadSlot: {
                Translated& pad = TranslatedOf(input.pad);
                const std::uint16_t bit = Bit(input.slot), rest = static_cast<std::uint16_t>(~bit);
                std::uint16_t& slots = input.byStick ? pad.stickSlots : pad.buttonSlots;
                slots = input.down ? (slots | bit) : (slots & rest);
                if (input.byStick && !input.down) pad.steeredSlots &= rest;
                ApplySlots(out, cursor);
                break;
            }
            case QueuedInput::Kind::PadGone:
                std::erase_if(state.translated, [&](const Translated& pad) { return pad.id == input.pad; });
                ApplySlots(out, cursor);
                break;
            case QueuedInput::Kind::Button:
            case QueuedInput::Kind::Motion:
                cursor = {input.x, input.y};
                out.push_back(input);
                break;
            case QueuedInput::Kind::Key:
                out.push_back(input);
                break;
        }
    }
    // A screen on which the left stick moves the cursor lets go of the arrows it held.
    ApplySlots(out, cursor);
    s.pendingInput.swap(out);
}

void MovePadCursor() {
    Session& s = S();
    PadState& state = Pads();
    if (s.controls.cursor == PadCursor::None || state.pads.empty()) return;
    float dx = 0, dy = 0;
    for (const Pad& pad : state.pads) {
        dx += Tilt(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX]);
        dy += Tilt(pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
        if (LeftStickMovesCursor()) {
            dx += Tilt(pad.axes[SDL_CONTROLLER_AXIS_LEFTX]);
            dy += Tilt(pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
        }
    }
    if (dx == 0 && dy == 0) {
        state.cursorRestX = state.cursorRestY = 0;
        return;
    }
    s.padInUse = true;
    // Slow near the middle for aiming, quick at full tilt for crossing the screen.
    const float moveX = dx * std::fabs(dx) * kCursorPixelsPerPass + state.cursorRestX;
    const float moveY = dy * std::fabs(dy) * kCursorPixelsPerPass + state.cursorRestY;
    const int stepX = static_cast<int>(moveX), stepY = static_cast<int>(moveY);
    state.cursorRestX = moveX - stepX;
    state.cursorRestY = moveY - stepY;
    if (stepX == 0 && stepY == 0) return;
    const ScreenPoint at = LatestCursor();
    QueueMotionAt(std::clamp(at.x + stepX, 0, kScreenWidth - 1), std::clamp(at.y + stepY, 0, kScreenHeight - 1));
}

void StartPads() {
    Pads() = PadState{};
    // Mappings: SDL's own list of pads, plus SDL_GAMECONTROLLERCONFIG, which SDL
    // reads as it starts. No pad subsystem is no pad, not a failure.
    Pads().started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void StopPads() {
    PadState& state = Pads();
    for (Pad& pad : state.pads) SDL_GameControllerClose(pad.controller);
    for (VirtualPad& pad : virtualPads) SDL_JoystickClose(pad.joystick);
    virtualPads.clear();
    if (state.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    state = PadState{};
}
}  // namespace kit_internal

namespace kit_test {
namespace {

SDL_Joystick* JoystickOf(int pad) {
    for (const VirtualPad& known : virtualPads) {
        if (known.number == pad) return known.joystick;
    }
    return nullptr;
}

SDL_GameControllerButton ButtonOf(PadInput input) {
    switch (input) {
        case PadInput::A: return SDL_CONTROLLER_BUTTON_A;
        case PadInput::B: return SDL_CONTROLLER_BUTTON_B;
        case PadInput::X: return SDL_CONTROLLER_BUTTON_X;
        case PadInput::Y: return SDL_CONTROLLER_BUTTON_Y;
        case PadInput::Back: return SDL_CONTROLLER_BUTTON_BACK;
        case PadInput::Start: return SDL_CONTROLLER_BUTTON_START;
        case PadInput::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadInput::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadInput::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadInput::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case PadInput::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case PadInput::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case PadInput::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case PadInput::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// A virtual pad only holds its state until SDL next reads it, so a press and
// release between two reads would vanish. A real pad's driver reports each change
// as it comes: make the events now, as it would.
void ReportNow() { SDL_JoystickUpdate(); }
}  // namespace

int PlugPad() {
    if (!S().up) return -1;
    // SDL drops a pad's presses while no window has the keyboard focus, and a
    // headless window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Virtual test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return -1;
    virtualPads.push_back({nextPadNumber, joystick});
    return nextPadNumber++;
}

void UnplugPad(int pad) {
    auto it = std::find_if(virtualPads.begin(), virtualPads.end(), [&](const VirtualPad& p) { return p.number == pad; });
    if (it == virtualPads.end()) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(it->joystick);
    SDL_JoystickClose(it->joystick);
    virtualPads.erase(it);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void SetPadInput(int pad, PadInput input, bool down) {
    if (SDL_Joystick* joystick = JoystickOf(pad)) {
        SDL_JoystickSetVirtualButton(joystick, ButtonOf(input), down ? SDL_PRESSED : SDL_RELEASED);
        ReportNow();
    }
}

void SetPadStick(int pad, PadStick stick, int x, int y) {
    SDL_Joystick* joystick = JoystickOf(pad);
    if (!joystick) return;
    const bool left = stick == PadStick::Left;
    SDL_JoystickSetVirtualAxis(joystick, left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX,
                               static_cast<Sint16>(std::clamp(x, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(joystick, left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY,
                               static_cast<Sint16>(std::clamp(y, -32768, 32767)));
    ReportNow();
}

void SetPadTrigger(int pad, int value) {
    if (SDL_Joystick* joystick = JoystickOf(pad)) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(std::clamp(value, 0, 32767)));
        ReportNow();
    }
}

int OpenPads() { return static_cast<int>(Pads().pads.size()); }
}  // namespace kit_test

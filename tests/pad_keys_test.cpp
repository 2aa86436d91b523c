// A pad's buttons and sticks act in the very pass in which the keys they stand for
// would: each input is given once by the keyboard in one game and by a pad in
// another, and the two games must draw the same pictures pass for pass. A press
// quicker than a pass still counts once, a pad pulled out mid-press lets go as the
// key's release would, and a press made while one screen hands over to the next is
// the new screen's, as a click made then is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"

namespace {
using kit_test::PadInput;
using kit_test::PadStick;

// What one pass showed: the screen, then every picture where it was drawn. Texts
// stay out: the pad's help line shows only while a pad plays.
using Shown = std::vector<std::string>;
Shown ShownNow(GameHarness& h) {
    const DrawnFrame frame = DrawFrames(h, 1);
    Shown shown{"screen " + std::to_string(h.Current())};
    for (const auto& call : frame.ShownPictures()) {
        char place[64];
        std::snprintf(place, sizeof place, " at (%d, %d) turned %.3f", call.x1, call.y1, call.angle);
        shown.push_back(call.what + place);
    }
    return shown;
}

// The first thing two passes showed differently, for the failure message.
std::string FirstDifference(const Shown& a, const Shown& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "nothing", y = i < b.size() ? b[i] : "nothing";
        if (x != y) return "by the keyboard or mouse " + x + ", by the pad " + y;
    }
    return "";
}

enum class Way { Key, Pad, Nothing };
enum class LetGo { Release, Unplug };

struct Given {
    const char* name;
    int form;          // the screen it is given on
    int key;           // the key, and what the pad does for it:
    bool byStick;      // the left stick tilted fully (x, y), or a button
    PadInput button;
    int stickX, stickY;
    int holdPasses;    // passes between the press and the release; 0: both within one pass
    LetGo letGo = LetGo::Release;
};

constexpr int kAfterPasses = 24;

// A pad plugged in and opened by the kit before the game's first pass.
int OpenPad() {
    const int pad = kit_test::PlugPad();
    EXPECT_GT(pad, 0) << "SDL made no virtual pad";
    PumpMessages();
    EXPECT_EQ(kit_test::OpenPads(), 1);
    return pad;
}

// Every pass from the press on, in a fresh game on the screen, with the input given once.
std::vector<Shown> Play(const Given& given, Way way) {
    constexpr int kSettlePasses = 10;
    GameHarness h(7);
    int pad = way == Way::Pad ? OpenPad() : -1;
    h.GoTo(given.form);
    h.Frames(kSettlePasses);
    auto set = [&](bool down) {
        if (way == Way::Key) {
            down ? h.Press(given.key) : h.Release(given.key);
        } else if (way == Way::Pad && given.byStick) {
            kit_test::SetPadStick(pad, PadStick::Left, down ? given.stickX : 0, down ? given.stickY : 0);
        } else if (way == Way::Pad) {
            kit_test::SetPadInput(pad, given.button, down);
        }
    };
    std::vector<Shown> passes;
    set(true);
    for (int i = 0; i < given.holdPasses; ++i) passes.push_back(ShownNow(h));
    if (given.letGo == LetGo::Unplug && way == Way::Pad) {
        kit_test::UnplugPad(pad);
        pad = -1;
    } else {
        set(false);
    }
    for (int i = 0; i < kAfterPasses; ++i) passes.push_back(ShownNow(h));
    if (pad > 0) kit_test::UnplugPad(pad);
    return passes;
}

const Given kGiven[] = {
    // The weightless block, pushed by the d-pad and by the stick.
    {"d-pad up pushes as Up", ScreenNamed("weightlessness-1"), KEY_UP, false, PadInput::Up, 0, 0, 6},
    {"d-pad right pushes as Right", ScreenNamed("weightlessness-1"), KEY_RIGHT, false, PadInput::Right, 0, 0, 6},
    {"d-pad down pushes as Down", ScreenNamed("weightlessness-1"), KEY_DOWN, false, PadInput::Down, 0, 0, 6},
    {"d-pad left pushes as Left", ScreenNamed("weightlessness-1"), KEY_LEFT, false, PadInput::Left, 0, 0, 6},
    {"stick left pushes as Left", ScreenNamed("weightlessness-1"), KEY_LEFT, true, PadInput::A, -32767, 0, 6},
    {"stick down pushes as Down", ScreenNamed("weightlessness-1"), KEY_DOWN, true, PadInput::A, 0, 32767, 6},
    {"a d-pad tap within a pass pushes once", ScreenNamed("weightlessness-1"), KEY_RIGHT, false, PadInput::Right, 0, 0, 0},
    {"a stick flick within a pass pushes once", ScreenNamed("weightlessness-1"), KEY_UP, true, PadInput::A, 0, -32767, 0},
    {"a pad pulled out mid-push lets go", ScreenNamed("weightlessness-1"), KEY_DOWN, false, PadInput::Down, 0, 0, 6,
     LetGo::Unplug},
    {"B leaves a level as BackSpace", ScreenNamed("weightlessness-1"), KEY_BACK, false, PadInput::B, 0, 0, 1},
    // The rolling ball: turned and jumped.
    {"d-pad left rolls as Left", ScreenNamed("rolling-1"), KEY_LEFT, false, PadInput::Left, 0, 0, 12},
    {"d-pad up jumps as Up", ScreenNamed("rolling-1"), KEY_UP, false, PadInput::Up, 0, 0, 6},
    {"a pad pulled out mid-roll lets go", ScreenNamed("rolling-1"), KEY_RIGHT, false, PadInput::Right, 0, 0, 12,
     LetGo::Unplug},
    // A level-select reads its keys as held: the d-pad opens the level as F2 does.
    {"d-pad right on a level-select opens level 2 as F2", FORM_WEIGHTLESS_MENU, KEY_F2, false, PadInput::Right, 0,
     0, 3},
};

TEST(PadKeys, EachPadInputActsInTheSamePassAsItsKey) {
    for (const Given& given : kGiven) {
        SCOPED_TRACE(given.name);
        const std::vector<Shown> byKey = Play(given, Way::Key);
        const std::vector<Shown> byPad = Play(given, Way::Pad);
        // The key must change what is drawn, or the pad's match would prove nothing.
        ASSERT_NE(byKey, Play(given, Way::Nothing)) << "the key changed nothing on screen " << given.form;
        ASSERT_EQ(byKey.size(), byPad.size());
        for (size_t pass = 0; pass < byKey.size(); ++pass) {
            ASSERT_TRUE(byKey[pass] == byPad[pass])
                << pass << " passes after the press, " << FirstDifference(byKey[pass], byPad[pass]);
        }
    }
}

// A press made while the blind runs from a level-select to the main menu (the whole
// change is one pass) is the main menu's to read: the pad's A is a click there, as
// the mouse's button is, not the level-select's tutorial key.
struct BlindPress {
    Way way;
    int pad = -1;
    bool given = false;
};

void Give(BlindPress& p, bool down) {
    if (p.way == Way::Key) down ? kit_test::PressMouseButton(MOUSE_LEFT) : kit_test::ReleaseMouseButton(MOUSE_LEFT);
    if (p.way == Way::Pad) kit_test::SetPadInput(p.pad, PadInput::A, down);
}

std::vector<Shown> ClickDuringTheBlind(Way way) {
    constexpr int kHoldPasses = 6;
    constexpr int kBreakerX = 200, kBreakerY = 200;  // demolition's place on the main menu
    GameHarness h(7);
    BlindPress press{way};
    press.pad = way == Way::Pad ? OpenPad() : -1;
    h.GoTo(FORM_WEIGHTLESS_MENU);
    h.MoveMouse(kBreakerX, kBreakerY);
    h.Frames(5);
    h.App().Transition().SetStepObserver(
        [](int step, void* context) {
            BlindPress& p = *static_cast<BlindPress*>(context);
            if (step < 10 || p.given) return;
            p.given = true;
            Give(p, true);
        },
        &press);
    EXPECT_TRUE(h.HoldUntilScreen(KEY_BACK, FORM_MAIN_MENU));
    h.App().Transition().SetStepObserver(nullptr, nullptr);
    EXPECT_TRUE(press.given) << "no blind ran";
    std::vector<Shown> passes;
    for (int i = 0; i < kHoldPasses; ++i) passes.push_back(ShownNow(h));
    Give(press, false);
    for (int i = 0; i < kAfterPasses; ++i) passes.push_back(ShownNow(h));
    if (press.pad > 0) kit_test::UnplugPad(press.pad);
    return passes;
}

TEST(PadKeys, APressDuringAScreenChangeMeansWhatTheNewScreenMakesOfIt) {
    const std::vector<Shown> byMouse = ClickDuringTheBlind(Way::Key);
    const std::vector<Shown> byPad = ClickDuringTheBlind(Way::Pad);
    ASSERT_NE(byMouse, ClickDuringTheBlind(Way::Nothing)) << "the click chose nothing";
    ASSERT_EQ(byMouse.size(), byPad.size());
    for (size_t pass = 0; pass < byMouse.size(); ++pass) {
        ASSERT_TRUE(byMouse[pass] == byPad[pass])
            << pass << " passes into the main menu, " << FirstDifference(byMouse[pass], byPad[pass]);
    }
}

// The main menu's weightlessness button chosen by a click, the pad's with its stick
// still tilted up from steering the cursor there; then the level-select's passes.
std::vector<Shown> ChooseWeightlessness(Way way) {
    constexpr int kButtonX = 200, kButtonY = 470;
    constexpr int kWatchPasses = 30;
    GameHarness h(7);
    const int pad = way == Way::Pad ? OpenPad() : -1;
    h.GoTo(FORM_MAIN_MENU);
    h.MoveMouse(kButtonX, kButtonY);
    h.Frames(5);
    if (way == Way::Pad) {
        kit_test::SetPadStick(pad, PadStick::Left, 0, -32767);
        kit_test::SetPadInput(pad, PadInput::A, true);
    } else {
        h.PressMouse(MOUSE_LEFT);
    }
    h.Frames(6);
    way == Way::Pad ? kit_test::SetPadInput(pad, PadInput::A, false) : h.ReleaseMouse(MOUSE_LEFT);
    EXPECT_TRUE(h.ReachScreen(FORM_WEIGHTLESS_MENU, 120));
    std::vector<Shown> passes;
    for (int i = 0; i < kWatchPasses; ++i) {
        // The thumb shifts on the stick, still well past the tilt that counts as Up.
        if (way == Way::Pad && i == 5) kit_test::SetPadStick(pad, PadStick::Left, 0, -30000);
        passes.push_back(ShownNow(h));
    }
    if (way == Way::Pad) {
        // Let go and tilted again, the stick is the level-select's Up (F1) at once.
        kit_test::SetPadStick(pad, PadStick::Left, 0, 0);
        h.Frames(1);
        kit_test::SetPadStick(pad, PadStick::Left, 0, -32767);
        EXPECT_TRUE(h.ReachScreen(ScreenNamed("weightlessness-1"), 5)) << "on screen " << h.Current();
        kit_test::UnplugPad(pad);
    }
    return passes;
}

TEST(PadKeys, AStickThatSteeredTheCursorIsNoArrowOnTheNextScreenUntilTiltedAgain) {
    const std::vector<Shown> byMouse = ChooseWeightlessness(Way::Key);
    const std::vector<Shown> byPad = ChooseWeightlessness(Way::Pad);
    ASSERT_EQ(byMouse.size(), byPad.size());
    for (size_t pass = 0; pass < byMouse.size(); ++pass) {
        ASSERT_TRUE(byMouse[pass] == byPad[pass])
            << pass << " passes into the level-select, " << FirstDifference(byMouse[pass], byPad[pass]);
    }
}

}  // namespace

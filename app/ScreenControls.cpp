#include "app/ScreenControls.h"

#include <initializer_list>

#include "app/FormId.h"
#include "app/Texts.h"
#include "kit/Kit.h"
#include "kit/KeyTable.h"

namespace {
enum class Kind {
    OpeningDemo,
    MainMenu,
    LevelSelect,
    DemolitionTutorial,
    DemolitionLevel,
    RollingTutorial,
    RollingLevel,
    WeightlessTutorial,
    WeightlessLevel,
    Sandbox,
};

Kind KindOf(int formId) {
    switch (formId) {
        case FORM_OPENING_DEMO: return Kind::OpeningDemo;
        case FORM_MAIN_MENU: return Kind::MainMenu;
        case FORM_BREAKER_MENU:
        case FORM_ROLLING_MENU:
        case FORM_WEIGHTLESS_MENU: return Kind::LevelSelect;
        case FORM_BREAKER_TUTORIAL: return Kind::DemolitionTutorial;
        case FORM_ROLLING_TUTORIAL: return Kind::RollingTutorial;
        case FORM_WEIGHTLESS_TUTORIAL: return Kind::WeightlessTutorial;
        case FORM_FREE_SPACE: return Kind::Sandbox;
        default: break;
    }
    if (formId >= FORM_BREAKER_LEVEL1 && formId <= FORM_BREAKER_LEVEL4) return Kind::DemolitionLevel;
    if (formId >= FORM_ROLLING_LEVEL1 && formId <= FORM_ROLLING_VS) return Kind::RollingLevel;
    return Kind::WeightlessLevel;
}

// Keys on the pad buttons that are their own wherever they mean something: the
// arrows on the d-pad (and the left stick), the scene keys on the shoulders.
void OwnPadButtons(ScreenControls& c, std::initializer_list<int> keys) {
    for (int key : keys) {
        const KeyRow* row = FindKey(key);
        if (row && row->padSlot != kNoPadSlot) c.pad[row->padSlot] = key;
    }
}

void Arrows(ScreenControls& c) { OwnPadButtons(c, {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT}); }
}  // namespace

// Where a stick moves a cursor, A clicks and the screen's "go" key moves to Y.
ScreenControls ControlsFor(int formId) {
    ScreenControls c;
    OwnPadButtons(c, {KEY_BACK});
    switch (KindOf(formId)) {
        case Kind::OpeningDemo:
            c.touchKeys = {KEY_RETURN};
            c.pad[PAD_A] = KEY_RETURN;
            break;
        case Kind::MainMenu:
            c.cursor = PadCursor::EitherStick;
            c.pad[PAD_A] = kLeftClick;
            break;
        case Kind::LevelSelect:
            // Levels clockwise from the top, the tutorial on A, the game's speed on Y.
            c.touchKeys = {LevelKey(1), LevelKey(2), LevelKey(3), LevelKey(4), KEY_T, KEY_SPACE, KEY_BACK};
            c.pad[PAD_UP] = LevelKey(1);
            c.pad[PAD_RIGHT] = LevelKey(2);
            c.pad[PAD_DOWN] = LevelKey(3);
            c.pad[PAD_LEFT] = LevelKey(4);
            c.pad[PAD_A] = KEY_T;
            c.pad[PAD_Y] = KEY_SPACE;
            break;
        case Kind::DemolitionTutorial:
            c.touchKeys = {KEY_SPACE};
            c.cursor = PadCursor::EitherStick;
            c.pad[PAD_A] = kLeftClick;
            c.pad[PAD_Y] = KEY_SPACE;
            break;
        case Kind::DemolitionLevel:
            c.touchKeys = {KEY_RETURN, KEY_BACK};
            c.cursor = PadCursor::EitherStick;
            c.pad[PAD_A] = kLeftClick;
            c.pad[PAD_Y] = KEY_RETURN;
            break;
        case Kind::RollingTutorial:
        case Kind::WeightlessTutorial:
            c.touchKeys = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_SPACE};
            Arrows(c);
            c.pad[PAD_A] = KEY_SPACE;
            break;
        case Kind::RollingLevel:
            c.touchKeys = {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_RETURN, KEY_BACK};
            Arrows(c);
            c.pad[PAD_A] = KEY_RETURN;
            break;
        case Kind::WeightlessLevel:
            // Steered by one held finger: four buttons under one thumb lose the
            // diagonals and slip between each other.
            c.touchKeys = {kArrowPad, KEY_RETURN, KEY_BACK};
            Arrows(c);
            c.pad[PAD_A] = KEY_RETURN;
            break;
        case Kind::Sandbox:
            // Then the scene keys: save, load, undo, the next slot and share.
            c.touchKeys = {KEY_UP,     KEY_LEFT, KEY_RIGHT, KEY_DOWN, kRightClick, KEY_SPACE, KEY_RETURN,
                           KEY_BACK,   KEY_S,    KEY_L,     KEY_Z,    KEY_TAB,     KEY_C};
            Arrows(c);
            c.cursor = PadCursor::RightStick;
            c.fingerHolds = true;
            c.pad[PAD_A] = kLeftClick;
            c.pad[PAD_X] = kRightClick;
            c.pad[PAD_Y] = KEY_SPACE;
            c.pad[PAD_BACK] = KEY_RETURN;
            OwnPadButtons(c, {KEY_Z, KEY_S, KEY_L, KEY_TAB, KEY_C});
            break;
    }
    return c;
}

const char* PadHelpFor(int formId) {
    switch (KindOf(formId)) {
        case Kind::OpeningDemo: return Tr("パッド　A:すすむ　START:いちじていし");
        case Kind::MainMenu: return Tr("パッド　スティック:カーソル　A:えらぶ");
        case Kind::LevelSelect: return Tr("パッド　十字↑→↓←:レベル1〜4　A:チュートリアル　Y:はやさ　B:メニュー");
        case Kind::DemolitionTutorial: return Tr("パッド　スティック:カーソル　A:クリック　Y:次へ");
        case Kind::DemolitionLevel: return Tr("パッド　スティック:ねらう　A:なげる　Y:リトライ　B:メニュー");
        case Kind::RollingTutorial: return Tr("パッド　十字:回転・ジャンプ　A:次へ");
        case Kind::RollingLevel: return Tr("パッド　十字←→:回転　↑:ジャンプ　A:リトライ　B:メニュー");
        case Kind::WeightlessTutorial: return Tr("パッド　十字:おす　A:次へ");
        case Kind::WeightlessLevel: return Tr("パッド　十字:おす　A:リトライ　B:メニュー");
        case Kind::Sandbox:
            return Tr("パッド　右スティック:カーソル　A:実行　X:次へ　Y:スペース　BACK:クリア　B:メニュー");
    }
    return "";
}

const char* PadSecondLineFor(int formId) {
    if (KindOf(formId) == Kind::Sandbox) return Tr("パッド　LB:戻す　RB:保存　左スティック押し:読込　右スティック押し:スロット　RT:共有");
    return nullptr;
}

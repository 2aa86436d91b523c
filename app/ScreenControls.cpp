#include "app/ScreenControls.h"

#include <algorithm>
#include <initializer_list>

#include "app/LevelKeys.h"
#include "app/ScreenRow.h"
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

// A screen's controls follow from its family and kind, so that a level added to a
// family plays with the family's level controls.
Kind KindOf(int formId) {
    const ScreenRow& row = ScreenRowOf(formId);
    switch (row.kind) {
        case ScreenKind::OpeningDemo: return Kind::OpeningDemo;
        case ScreenKind::MainMenu: return Kind::MainMenu;
        case ScreenKind::LevelSelect: return Kind::LevelSelect;
        case ScreenKind::FreePlay: return Kind::Sandbox;
        case ScreenKind::Tutorial:
        case ScreenKind::Level: break;
    }
    const bool tutorial = row.kind == ScreenKind::Tutorial;
    switch (row.family) {
        case Family::Demolition: return tutorial ? Kind::DemolitionTutorial : Kind::DemolitionLevel;
        case Family::Rolling: return tutorial ? Kind::RollingTutorial : Kind::RollingLevel;
        case Family::Weightlessness: return tutorial ? Kind::WeightlessTutorial : Kind::WeightlessLevel;
        case Family::Titles:
        case Family::Sandbox: break;
    }
    return Kind::MainMenu;  // no tutorial or level of the titles or the sandbox exists
}

// Keys on the pad buttons that are their own wherever they mean something: the
// arrows on the d-pad (and the left stick), the scene keys on the shoulders.
void OwnPadButtons(ScreenControls& c, std::initializer_list<int> keys) {
    for (int key : keys) {
        const KeyRow* row = FindKey(key);
        if (row && row->padSlot != kNoPadSlot) c.pad[row->padSlot] = key;
    }
}

// The pad's buttons for a level-select's levels, in level order: the d-pad clockwise
// from the top, then the shoulders and the sticks pressed in for a fifth level on.
constexpr PadSlot kLevelPadSlots[] = {PAD_UP,           PAD_RIGHT,          PAD_DOWN,       PAD_LEFT,
                                      PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_LEFT_STICK, PAD_RIGHT_STICK};
static_assert(std::size(kLevelPadSlots) >= kMostLevels, "every level key needs a pad button");

void Arrows(ScreenControls& c) { OwnPadButtons(c, {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT}); }
}  // namespace

// Where a stick moves a cursor, A clicks and the screen's "go" key moves to Y.
ScreenControls ControlsFor(int formId, std::size_t ownLevels) {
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
        case Kind::LevelSelect: {
            // A button per level, then the tutorial, the game's speed and the way back.
            const std::span<const int> levelKeys = LevelKeysFor(
                std::max(ScreensOf(ScreenRowOf(formId).family, ScreenKind::Level).size(), ownLevels));
            c.touchKeys.assign(levelKeys.begin(), levelKeys.end());
            c.touchKeys.insert(c.touchKeys.end(), {KEY_T, KEY_SPACE, KEY_BACK});
            for (std::size_t i = 0; i < levelKeys.size(); ++i) c.pad[kLevelPadSlots[i]] = levelKeys[i];
            c.pad[PAD_A] = KEY_T;
            c.pad[PAD_Y] = KEY_SPACE;
            if (ownLevels > 0) {
                c.touchKeys.push_back(KEY_TAB);
                c.pad[PAD_X] = KEY_TAB;
            }
            break;
        }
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

const char* PadHelpFor(int formId, std::size_t ownLevels) {
    if (ownLevels > 0 && KindOf(formId) == Kind::LevelSelect)
        return Tr("パッド　十字:レベル　A:チュートリアル　X:じぶんのレベル　Y:はやさ　B:メニュー");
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

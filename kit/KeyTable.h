#pragma once
// Every key the game reads, one row each: everything else that needs a list of
// keys (the input record's bits, the window's bindings, the touch buttons'
// pictures, the pad's own buttons, the keys the browser page keeps for the game,
// the tools and the tests) reads it from here. A new key is a new row.
//
// A key's bit is what a recording stores, so a row keeps its bit for ever: a new
// key takes the next free bit, and no bit is ever reused or moved. The keys each
// replay format carries are frozen below, and the table is checked against them
// when it compiles.
#include <cstdint>

#include "kit/Kit.h"

// The pad's buttons a screen gives a meaning to. Start always pauses. The
// directions are the d-pad's and, unless it moves the cursor, the left stick's.
// Then the shoulder buttons, the sticks pressed in and the right trigger pulled.
enum PadSlot : int {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_UP, PAD_RIGHT, PAD_DOWN, PAD_LEFT,
    PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_LEFT_STICK, PAD_RIGHT_STICK, PAD_RIGHT_TRIGGER,
    kPadSlots
};
constexpr int kNoPadSlot = -1;

struct KeyRow {
    int code;                  // KeyCode
    const char* name;          // as the help and the tools name it
    int recordBit;             // its bit in the input record and in recordings
    const char* touchPicture;  // picture\touch\<this>.bmp on its on-screen button; nullptr: none
    int padSlot;               // the pad button that presses it wherever it has a meaning; kNoPadSlot: none
    bool keptFromBrowser;      // the browser page stops the browser acting on it (help, search, back, scrolling)
    int level;                 // on a level-select, the level it chooses (1-based); 0: none
};

inline constexpr KeyRow kKeyTable[] = {
    // code        name         bit  touch      pad                  kept   level
    {KEY_ESCAPE,   "Esc",       0,   nullptr,   kNoPadSlot,          false, 0},
    {KEY_BACK,     "BackSpace", 1,   "back",    PAD_B,               true,  0},
    {KEY_T,        "T",         2,   "t",       kNoPadSlot,          false, 0},
    {KEY_RETURN,   "Enter",     3,   "enter",   kNoPadSlot,          true,  0},
    {KEY_SPACE,    "Space",     4,   "space",   kNoPadSlot,          true,  0},
    {KEY_F1,       "F1",        5,   "f1",      kNoPadSlot,          true,  1},
    {KEY_F2,       "F2",        6,   "f2",      kNoPadSlot,          true,  2},
    {KEY_F3,       "F3",        7,   "f3",      kNoPadSlot,          true,  3},
    {KEY_F4,       "F4",        8,   "f4",      kNoPadSlot,          true,  4},
    {KEY_UP,       "Up",        9,   "up",      PAD_UP,              true,  0},
    {KEY_LEFT,     "Left",      10,  "left",    PAD_LEFT,            true,  0},
    {KEY_RIGHT,    "Right",     11,  "right",   PAD_RIGHT,           true,  0},
    {KEY_DOWN,     "Down",      12,  "down",    PAD_DOWN,            true,  0},
    // The sandbox's scene keys: save, load, undo, next slot; then share.
    {KEY_S,        "S",         13,  "save",    PAD_RIGHT_SHOULDER,  false, 0},
    {KEY_L,        "L",         14,  "load",    PAD_LEFT_STICK,      false, 0},
    {KEY_Z,        "Z",         15,  "undo",    PAD_LEFT_SHOULDER,   false, 0},
    {KEY_TAB,      "Tab",       16,  "slot",    PAD_RIGHT_STICK,     true,  0},
    {KEY_C,        "C",         17,  "share",   PAD_RIGHT_TRIGGER,   false, 0},
    // Levels 5 to 8, for a family with that many.
    {KEY_F5,       "F5",        18,  "f5",      kNoPadSlot,          true,  5},
    {KEY_F6,       "F6",        19,  "f6",      kNoPadSlot,          true,  6},
    {KEY_F7,       "F7",        20,  "f7",      kNoPadSlot,          true,  7},
    {KEY_F8,       "F8",        21,  "f8",      kNoPadSlot,          true,  8},
};
inline constexpr int kKeyCount = sizeof kKeyTable / sizeof kKeyTable[0];

// The row of a key code; nullptr for a key the game does not read.
constexpr const KeyRow* FindKey(int code) {
    for (const KeyRow& row : kKeyTable) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

// The key that chooses a level (1-based) on a level-select; 0 past the last.
constexpr int LevelKey(int level) {
    for (const KeyRow& row : kKeyTable) {
        if (row.level == level) return row.code;
    }
    return 0;
}

// The keys by their bit, as recordings have stored them since format 1. Only ever
// appended to: older recordings never set a later key's bit, so a new key needs
// no new format, but a key moved or taken out would replay every recording with
// the wrong keys. The table is checked against this list when it compiles.
inline constexpr int kRecordBitOrder[] = {
    KEY_ESCAPE, KEY_BACK, KEY_T,     KEY_RETURN, KEY_SPACE, KEY_F1, KEY_F2,  KEY_F3,
    KEY_F4,     KEY_UP,   KEY_LEFT,  KEY_RIGHT,  KEY_DOWN,  KEY_S,  KEY_L,   KEY_Z,
    KEY_TAB,    KEY_C,    KEY_F5,    KEY_F6,     KEY_F7,    KEY_F8,
};

namespace key_table_checks {
constexpr bool KeepsRecordBits() {
    constexpr int count = sizeof kRecordBitOrder / sizeof kRecordBitOrder[0];
    if (count != kKeyCount) return false;
    // By index, not through FindKey's pointer: a sanitized build cannot compare
    // pointers to the table in a constant expression.
    for (int bit = 0; bit < count; ++bit) {
        int found = -1;
        for (int i = 0; i < kKeyCount; ++i) {
            if (kKeyTable[i].code == kRecordBitOrder[bit]) found = i;
        }
        if (found < 0 || kKeyTable[found].recordBit != bit) return false;
    }
    for (int i = 0; i < kKeyCount; ++i) {
        for (int j = 0; j < i; ++j) {
            if (kKeyTable[i].code == kKeyTable[j].code) return false;
        }
    }
    return true;
}
}  // namespace key_table_checks
static_assert(key_table_checks::KeepsRecordBits(),
              "every key keeps the bit recordings store it in (kRecordBitOrder), one row per key");

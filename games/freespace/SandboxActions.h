#pragma once
// The sandbox's actions, one row each, in the order the right button steps through
// them: the name on the board, the picture at the cursor, what a click does, what
// holding the button does, and what placing puts at the cursor. A new action is a
// new row (and its picture); nothing else counts the actions.
#include <array>
#include <span>

#include "app/Texts.h"
#include "physics/BodyBuilder.h"

namespace sandbox {

enum class OnClick { Nothing, Place, Explode, SwitchGravity };
enum class OnHold { Nothing, Pull, HoldYoyo };

struct PlacedPart {
    BodyKind kind;
    int dx;           // centre offset from the cursor, pixels
    int width;        // box width, or ball radius
    int height;       // box height
    float density;
    float restitution;
    float friction;
    bool wheel;       // drawn with the wheel picture instead of the action's own
    float forceScale; // times the frame's launch force; bigger objects get a harder push
    bool spins;       // takes the frame's spin torque
};

// What one placing action puts at the cursor, created in this order.
struct Placement {
    int partCount = 0;
    std::array<PlacedPart, 3> parts{};
    bool hingeWheels = false;  // parts 0 and 1 turn freely on hinges at part 2
};

struct Action {
    const char* key;          // the action and its picture in a scene file, never changed
    const char* name;         // as the board shows it
    const char* picturePath;  // at the cursor, and on what it places
    OnClick click;
    OnHold hold = OnHold::Nothing;
    Placement placement{};
    const char* nameSwitched = nullptr;  // a switch's name on the board while it is switched
};

inline constexpr const char* kWheelPicturePath = "picture\\game4\\車輪.bmp";

inline constexpr Action kActions[] = {
    {"small-box", TrLater("小ブロック設置"), "picture\\game4\\ブロック小.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicBox, 0, 40, 40, 0.8f, 0.3f, 0.6f, false, 1, true}}}}},
    {"medium-box", TrLater("中ブロック設置"), "picture\\game4\\ブロック中.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicBox, 0, 70, 70, 1.0f, 0.3f, 0.6f, false, 4, true}}}}},
    {"large-box", TrLater("大ブロック設置"), "picture\\game4\\ブロック大.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicBox, 0, 100, 100, 1.2f, 0.3f, 0.6f, false, 9, true}}}}},
    {"small-ball", TrLater("小玉設置"), "picture\\game4\\玉小.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicCircle, 0, 20, 0, 0.8f, 0.3f, 0.6f, false, 1, true}}}}},
    {"medium-ball", TrLater("中玉設置"), "picture\\game4\\玉中.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicCircle, 0, 35, 0, 1.0f, 0.3f, 0.6f, false, 4, true}}}}},
    {"large-ball", TrLater("大玉設置"), "picture\\game4\\玉大.bmp", OnClick::Place, OnHold::Nothing,
     {1, {{{BodyKind::DynamicCircle, 0, 50, 0, 1.2f, 0.3f, 0.6f, false, 9, true}}}}},
    // The car: left wheel, right wheel, then the body; the wheels are hinged on afterwards
    // and turn freely, so they take no spin of their own.
    {"car", TrLater("車設置"), "picture\\game4\\車体.bmp", OnClick::Place, OnHold::Nothing,
     {3,
      {{{BodyKind::DynamicCircle, -70, 30, 0, 1.0f, 0.3f, 0.8f, true, 3, false},
        {BodyKind::DynamicCircle, 70, 30, 0, 1.0f, 0.3f, 0.8f, true, 3, false},
        {BodyKind::DynamicBox, 0, 200, 40, 1.0f, 0.3f, 0.6f, false, 3, true}}},
      true}},
    {"explosion", TrLater("大爆発"), "picture\\game4\\ボム.bmp", OnClick::Explode},
    {"pull", TrLater("引き寄せる"), "picture\\game4\\磁石.bmp", OnClick::Nothing, OnHold::Pull},
    // The yo-yo hangs on the string at once, so it gets no launch push.
    {"yoyo", TrLater("ヨーヨー"), "picture\\game4\\ヨーヨー.bmp", OnClick::Place, OnHold::HoldYoyo,
     {1, {{{BodyKind::DynamicCircle, 0, 40, 0, 2.0f, 0.4f, 0.5f, false, 0, true}}}}},
    {"gravity", TrLater("無重力だ!"), "picture\\game4\\重力シンボル.bmp", OnClick::SwitchGravity, OnHold::Nothing, {},
     TrLater("重力を元に戻す")},
};
inline constexpr int kActionCount = static_cast<int>(std::size(kActions));

// Picture slots: one per action by its row, then the wheel.
inline constexpr int kWheelSlot = kActionCount;
inline constexpr int kPictureSlots = kActionCount + 1;
// A scene file's names for the pictures that are not an action's.
inline constexpr const char* kWheelKey = "wheel";
inline constexpr const char* kFloorKey = "floor";
inline constexpr const char* kNoPictureKey = "none";

}  // namespace sandbox

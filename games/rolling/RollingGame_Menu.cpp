#include "games/rolling/RollingGame_Menu.h"

#include <iterator>

#include "app/Transition.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

// Invisible walls (ids 0 to 2), then the title ball (id 3), dropped in with a push and a spin.
constexpr BodyRecord kScene[] = {
    StaticBox(0, 300, 50, 600, 0, 0.7f, 0.3f, kNoPicture),    // 0 left wall
    StaticBox(900, 300, 50, 600, 0, 0.7f, 0.3f, kNoPicture),  // 1 right wall
    StaticBox(450, 550, 900, 50, 0, 0.7f, 0.3f, kNoPicture),  // 2 floor
    {BodyKind::DynamicCircle, 450, -30, 225, 0, 270, 2.0f, 0.8f, 0.3f, PIC_TITLE,
     200.0f, 5.0f, 450.0f},                                    // 3 title ball
};
static_assert(std::size(kScene) == RollingGame_Menu::kSceneBodyCount);

// Keys read as held, highest priority first; BackSpace (pressed) comes after them all.
struct Choice {
    int keyCode;
    int formId;
};
constexpr Choice kChoices[] = {
    {KEY_F4, FORM_ROLLING_VS},     {KEY_F3, FORM_ROLLING_LEVEL3},
    {KEY_F2, FORM_ROLLING_LEVEL2}, {KEY_F1, FORM_ROLLING_LEVEL1},
    {KEY_T, FORM_ROLLING_TUTORIAL},
};

struct Line {
    int x, y;
    const char* text;
};
constexpr Line kHelp[] = {
    {80, 40, "Tキー:チュートリアル"}, {450, 40, "BackSpaceキー:メニュー"},
    {100, 80, "F1キー:レベル1"},      {400, 80, "F2キー:レベル2"},
    {100, 120, "F3キー:レベル3"},     {400, 120, "F4キー:レベル4"},
};
}  // namespace

RollingGame_Menu::RollingGame_Menu() { formId = FORM_ROLLING_MENU; }

int RollingGame_Menu::Update(PhysicsWorld& world, KeyState keys) {
    music.KeepPlaying(1000);
    if (!built) {
        int sceneId = 0;
        BuildBodies(world, kScene, pictures, sceneId);
    }
    frameCount += 1;
    built = true;

    int result = FORM_STAY;
    for (const Choice& choice : kChoices) {
        if (IsKeyDown(choice.keyCode)) {
            result = choice.formId;
            break;
        }
    }
    if (result == FORM_STAY && keys.Pressed(GK_BACK)) result = FORM_MAIN_MENU;

    if (result != FORM_STAY) {
        frameCount = 0;
        built = false;
        for (int id = 0; id < kSceneBodyCount; ++id) world.RemoveBody(id);
    }
    lastResult = result;
    return result;
}

void RollingGame_Menu::Draw(PhysicsWorld& world, KeyState, Wiper& transition) {
    DrawBackgroundAndBodies(world);
    SetTextSize(25);
    for (const Line& line : kHelp) DrawTextFormatted(line.x, line.y, textColor, "%s", line.text);

    // Only the way back to the main menu shows the blind and ends the family's music;
    // a stage or the tutorial keeps it playing.
    if (lastResult == FORM_MAIN_MENU) {
        PlayBlindTo(transition, "picture\\menu\\menu_back.bmp");
        music.Stop();
    }
    frameCount += 1;
}

#include "games/breaker/BreakerGame_Menu.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
// Two walls and a floor, unseen, and the heavy title board thrown in spinning.
constexpr BodyRecord kScene[BreakerGame_Menu::kBodyCount] = {
    {BodyKind::StaticBox, 0, 300, 50, 600, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::StaticBox, 900, 300, 50, 600, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::StaticBox, 450, 550, 900, 50, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::DynamicBox, 450, -30, 500, 300, 0.5f, 20.0f, 0.5f, 0.3f, PIC_TITLE, 0.0f, 5.0f,
     -30.0f},
};

struct LevelKey {
    int keyCode;
    int formId;
};
// Later entries win when several keys are held.
constexpr LevelKey kLevelKeys[] = {
    {KEY_F1, FORM_BREAKER_LEVEL1},
    {KEY_F2, FORM_BREAKER_LEVEL2},
    {KEY_F3, FORM_BREAKER_LEVEL3},
    {KEY_F4, FORM_BREAKER_LEVEL4},
};
}  // namespace

BreakerGame_Menu::BreakerGame_Menu() { formId = FORM_BREAKER_MENU; }

int BreakerGame_Menu::Update(PhysicsWorld& world, KeyState keys) {
    music.KeepPlaying(kMusicSpeed);
    if (!built) {
        int nextId = 0;
        BuildBodies(world, kScene, pictures, nextId);
    }
    built = true;

    // Each test overrides the ones before it: an F key beats BackSpace, which beats T.
    int result = FORM_STAY;
    if (IsKeyDown(KEY_T)) result = FORM_BREAKER_TUTORIAL;
    if (keys.Pressed(GK_BACK)) result = FORM_MAIN_MENU;
    for (const LevelKey& level : kLevelKeys) {
        if (IsKeyDown(level.keyCode)) result = level.formId;
    }

    if (result != FORM_STAY) {
        built = false;
        for (int id = 0; id < kBodyCount; ++id) world.RemoveBody(id);
    }
    lastResult = result;
    return result;
}

void BreakerGame_Menu::Draw(PhysicsWorld& world, KeyState, Wiper& transition) {
    DrawBackgroundAndBodies(world);
    SetTextSize(25);
    DrawTextFormatted(80, 40, textColor, "Tキー:チュートリアル");
    DrawTextFormatted(450, 40, textColor, "BackSpaceキー:メニュー");
    DrawTextFormatted(100, 80, textColor, "F1キー:レベル1");
    DrawTextFormatted(400, 80, textColor, "F2キー:レベル2");
    DrawTextFormatted(100, 120, textColor, "F3キー:レベル3");
    DrawTextFormatted(400, 120, textColor, "F4キー:レベル4");
    // Only the way back to the main menu leaves the family: blind, and the music
    // stops. The tutorial and the levels play on with the same track.
    if (lastResult == FORM_MAIN_MENU) {
        PlayBlindTo(transition, "picture\\menu\\menu_back.bmp");
        music.Stop();
    }
}

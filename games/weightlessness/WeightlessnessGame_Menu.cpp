#include "games/weightlessness/WeightlessnessGame_Menu.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {

constexpr BodyKind SB = BodyKind::StaticBox;
constexpr BodyKind DB = BodyKind::DynamicBox;

// Invisible walls; the top and bottom ones lie outside the window, so the title
// box may drift partly out of view there.
constexpr BodyRecord kLayout[] = {
    // kind  x    y    w    h   angle  dens  rest  fric  picture      force          torque
    {SB,     0, 300,  50, 600,    0,    0,    1.0f, 0.3f, kNoPicture},                          // left
    {SB,   900, 300,  50, 600,    0,    0,    1.0f, 0.3f, kNoPicture},                          // right
    {SB,   450,-100, 900,  50,    0,    0,    1.0f, 0.3f, kNoPicture},                          // top
    {SB,   450, 700, 900,  50,    0,    0,    1.0f, 0.3f, kNoPicture},                          // bottom
    {DB,   450, 300, 450, 350,    0, 3.0f,    0.6f, 0.4f, WP_TITLE,   100.0f, 100.0f, 500.0f},  // title box
};

// Checked in this order; the first key held wins.
struct LevelKey {
    int key;
    int form;
};
constexpr LevelKey kLevelKeys[] = {
    {KEY_F4, FORM_WEIGHTLESS_LEVEL4},
    {KEY_F3, FORM_WEIGHTLESS_LEVEL3},
    {KEY_F2, FORM_WEIGHTLESS_LEVEL2},
    {KEY_F1, FORM_WEIGHTLESS_LEVEL1},
    {KEY_T, FORM_WEIGHTLESS_TUTORIAL},
};

struct HelpLine {
    int x, y;
    const char* text;
};
constexpr HelpLine kHelp[] = {
    {80, 40, "Tキー:チュートリアル"},
    {450, 40, "BackSpaceキー:メニュー"},
    {100, 80, "F1キー:レベル1"},
    {400, 80, "F2キー:レベル2"},
    {100, 120, "F3キー:レベル3"},
    {400, 120, "F4キー:レベル4"},
};

}  // namespace

WeightlessnessGame_Menu::WeightlessnessGame_Menu() { formId = FORM_WEIGHTLESS_MENU; }

int WeightlessnessGame_Menu::Update(PhysicsWorld& world, KeyState keys) {
    music.KeepPlaying(1000);
    if (!built) {
        // Off before the title box exists, so it never feels the old gravity.
        world.ChangeGravity(0, 0);
        BuildBodies(world, kLayout, bodyPictures, nextBodyId);
    }
    frameCount += 1;
    built = true;

    int result = FORM_STAY;
    for (const LevelKey& choice : kLevelKeys) {
        if (IsKeyDown(choice.key)) {
            result = choice.form;
            break;
        }
    }
    if (result == FORM_STAY && keys.Pressed(GK_BACK)) result = FORM_MAIN_MENU;

    // The other games expect ordinary gravity (9, not the 9.8 of start-up).
    leavingForMainMenu = result == FORM_MAIN_MENU;
    if (leavingForMainMenu) world.ChangeGravity(0, 9);
    if (result == FORM_STAY) return FORM_STAY;

    RemoveBodies(world, nextBodyId);
    frameCount = 0;
    built = false;
    return result;
}

void WeightlessnessGame_Menu::Draw(PhysicsWorld& world, KeyState, Wiper& transition) {
    DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, backgroundPicture, false);
    world.DrawBodies();
    SetTextSize(25);
    for (const HelpLine& line : kHelp) DrawTextFormatted(line.x, line.y, textColor, "%s", line.text);
    // Only the way back to the main menu shows the blind and ends the family's music.
    if (leavingForMainMenu) {
        PlayBlindTo(transition, "picture\\menu\\menu_back.bmp");
        music.Stop();
        leavingForMainMenu = false;
    }
    frameCount += 1;
}

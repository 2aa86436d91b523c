#include "screens/OpeningDemoForm.h"

#include <span>

#include "app/Texts.h"
#include "app/Transition.h"
#include "kit/Kit.h"
#include "physics/BodyBuilder.h"

namespace {

enum DemoPicture : int { BLOCK1, BLOCK2, BLOCK3, BLOCK4, BLOCK5, BLOCK6, TITLE };

constexpr const char* kPicturePaths[] = {
    "picture\\startdemo\\block1.bmp", "picture\\startdemo\\block2.bmp",
    "picture\\startdemo\\block3.bmp", "picture\\startdemo\\block4.bmp",
    "picture\\startdemo\\block5.bmp", "picture\\startdemo\\block6.bmp",
    "picture\\startdemo\\タイトル.bmp",
};

// The invisible box the pile lands in: floor, left wall, right wall, a lid above the screen.
constexpr BodyRecord kWalls[] = {
    {BodyKind::StaticBox, 450, 500, 900, 30, 0, 0, 0, 1.0f, kNoPicture},
    {BodyKind::StaticBox, 0, 300, 30, 600, 0, 0, 0, 1.0f, kNoPicture},
    {BodyKind::StaticBox, 900, 300, 30, 600, 0, 0, 0, 1.0f, kNoPicture},
    {BodyKind::StaticBox, 450, -50, 900, 30, 0, 0, 0, 1.0f, kNoPicture},
};

// One falling body of the schedule; its x, angle and spin are drawn when it drops.
struct ScheduledDrop {
    int frame;
    BodyKind kind;
    int width;   // box width, or ball radius
    int height;  // box height
    int picture;
    float forceX;
};

constexpr ScheduledDrop kDrops[] = {
    {0, BodyKind::DynamicBox, 80, 80, BLOCK1, 80},
    {15, BodyKind::DynamicBox, 120, 50, BLOCK2, -80},
    {30, BodyKind::DynamicCircle, 30, 0, BLOCK3, 80},
    {60, BodyKind::DynamicCircle, 60, 0, BLOCK4, -80},
    {90, BodyKind::DynamicCircle, 15, 0, BLOCK5, 80},
    {110, BodyKind::DynamicBox, 150, 30, BLOCK6, -80},
    {130, BodyKind::DynamicBox, 80, 80, BLOCK1, 80},
    {150, BodyKind::DynamicBox, 120, 50, BLOCK2, 80},
    {160, BodyKind::DynamicCircle, 30, 0, BLOCK3, -80},
    {180, BodyKind::DynamicCircle, 60, 0, BLOCK4, 80},
    {200, BodyKind::DynamicCircle, 15, 0, BLOCK5, -80},
    {230, BodyKind::DynamicBox, 150, 30, BLOCK6, 80},
};

constexpr float kDropDensity = 5.0f;
constexpr float kDropRestitution = 0.3f;
constexpr float kDropFriction = 0.3f;

// Thrown straight down onto the pile.
constexpr BodyRecord kTitleBoard = {BodyKind::DynamicBox, 450, 0, 400, 100, 0, 10.0f, 0.5f,
                                    0.3f, TITLE, 0, 700, 0};

BodyRecord MakeDrop(const ScheduledDrop& drop) {
    // The draws come in this order: spin, turn (boxes only), then where it falls.
    const float torque = static_cast<float>(RandomUpTo(16) - 8);
    float angle = 0;
    if (drop.kind == BodyKind::DynamicBox) angle = static_cast<float>(RandomUpTo(360));
    const int x = RandomUpTo(700) + 100;
    return BodyRecord{drop.kind,     x,           0,       drop.width,     drop.height, angle,
                      kDropDensity,  kDropRestitution, kDropFriction, drop.picture, drop.forceX,
                      0,             torque};
}

}  // namespace

OpeningDemoForm::OpeningDemoForm() {
    formId = FORM_OPENING_DEMO;
    // One demo per game: its counter starts with the game and is never reset after.
    nextBodyId = 0;
    fanfare.Open("sound\\op\\fanfare.mp3");
}

void OpeningDemoForm::LoadResources() {
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = LoadImageFile(kPicturePaths[i]);
}

void OpeningDemoForm::SpawnScheduled(PhysicsWorld& world) {
    if (frameCount == 0) BuildBodies(world, kWalls, pictures, nextBodyId);
    for (const ScheduledDrop& drop : kDrops) {
        if (drop.frame == frameCount) BuildBody(world, MakeDrop(drop), pictures, nextBodyId);
    }
    if (frameCount == kTitleFrame) BuildBody(world, kTitleBoard, pictures, nextBodyId);
}

int OpeningDemoForm::Update(PhysicsWorld& world, const InputRecord& input) {
    if (!built) fanfare.Play();
    built = true;

    SpawnScheduled(world);

    // Held, not pressed: Enter held from the very start still counts.
    leavingForMainMenu = input.Held(KEY_RETURN);
    if (leavingForMainMenu) {
        for (int id = 0; id < nextBodyId; ++id) world.RemoveBody(id);
        fanfare.Stop();
        return FORM_MAIN_MENU;
    }
    return FORM_STAY;
}

void OpeningDemoForm::Draw(PhysicsWorld& world, Wiper& transition) {
    world.DrawBodies();
    // The screens after the demo keep this size until they set their own.
    SetTextSize(30);
    if (frameCount > kPromptAfterFrame) {
        // White on the white background: it shows only where it lies over a picture.
        DrawTextFormatted(200, 200, MakeColor(255, 255, 255), "%s", Tr("エンターキーをおしてくれ！"));
    }
    if (leavingForMainMenu) PlayBlindTo(transition, "picture\\menu\\menu_back.bmp");
    ++frameCount;
}

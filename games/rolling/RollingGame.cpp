#include "games/rolling/RollingGame.h"

#include <iterator>

#include "app/FormId.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

// Body pictures in loading order, each with the slot the body tables use.
constexpr PictureFile kBodyPictures[] = {
    {PIC_TITLE, "picture\\game2\\Title.bmp"},
    {PIC_RIVAL, "picture\\game2\\赤丸.bmp"},
    {PIC_PLAYER, "picture\\game2\\プレイヤ.bmp"},
    {PIC_T_FLOOR, "picture\\game2\\T\\台.bmp"},
    {PIC_T_WALL, "picture\\game2\\T\\壁.bmp"},
    {PIC_T_LEDGE, "picture\\game2\\T\\小台.bmp"},
    {PIC_L1_PLATFORM, "picture\\game2\\1\\台.bmp"},
    {PIC_L1_LEDGE, "picture\\game2\\1\\小台.bmp"},
    {PIC_L2_FLOOR, "picture\\game2\\2\\台.bmp"},
    {PIC_L2_SHORT_LEDGE, "picture\\game2\\2\\小台.bmp"},
    {PIC_L2_LONG_LEDGE, "picture\\game2\\2\\中台.bmp"},
    {PIC_L2_CEILING, "picture\\game2\\2\\天井.bmp"},
    {PIC_L2_WALL, "picture\\game2\\2\\壁.bmp"},
    {PIC_L2_BLOCK, "picture\\game2\\2\\ブロック1.bmp"},
    {PIC_DUMMY, "picture\\game2\\ダミー丸.bmp"},
    {PIC_L3_WALL, "picture\\game2\\3\\壁.bmp"},
    {PIC_L3_STOPPER, "picture\\game2\\3\\ストッパー.bmp"},
    {PIC_L3_AXIS, "picture\\game2\\3\\軸.bmp"},
    {PIC_L3_PLANK, "picture\\game2\\3\\シーソー.bmp"},
    {PIC_VS_FLOOR, "picture\\game2\\VS\\台.bmp"},
    {PIC_VS_BUMPER, "picture\\game2\\VS\\小台.bmp"},
};
static_assert(std::size(kBodyPictures) == PIC_COUNT, "every body picture is loaded");

constexpr FamilyResources kResources{
    .background = "picture\\game2\\木と一本道.JPG",
    .music = "sound\\game2\\lo_040.mp3",
    .clearSound = "sound\\b_029.mp3",
    .outSound = "sound\\b_074.mp3",
    .textRed = 0, .textGreen = 0, .textBlue = 0,
    .pictures = kBodyPictures,
};
}  // namespace

RollingGame::RollingGame() : FamilyGame(kResources) {}

RollingGame::RollingGame(int form, const rolling::StageLayout& stageLayout) : RollingGame() {
    formId = form;
    stage = &stageLayout;
}

void RollingGame::ApplyRollControls(PhysicsWorld& world, int ballId, const InputRecord& input) {
    // Presses, not held keys: there is no ground test, so tapping Up in mid-air
    // keeps adding lift and the ball jumps higher.
    if (input.Pressed(KEY_LEFT)) world.PushBody(ballId, 0.0f, 0.0f, -kRollTorque);
    if (input.Pressed(KEY_RIGHT)) world.PushBody(ballId, 0.0f, 0.0f, kRollTorque);
    if (input.Pressed(KEY_UP)) world.PushBody(ballId, 0.0f, -kJumpForce, 0.0f);
}

void RollingGame::BuildLayout(PhysicsWorld& world, const rolling::StageLayout& layout) {
    layoutFirstId = nextBodyId;
    BuildBodies(world, layout.bodies, pictures, nextBodyId);
    playerBallId = LayoutBodyId(layout.playerIndex);
    rivalBallId = LayoutBodyId(layout.rivalIndex);
}

int RollingGame::UpdateStage(PhysicsWorld& world, const InputRecord& input,
                             const rolling::StageLayout& layout) {
    music.KeepPlaying();
    if (!built) {
        BuildLayout(world, layout);
        AfterBuild(world);
    }
    BeforeControls(world);
    if (!decided) {
        ApplyRollControls(world, playerBallId, input);
        AfterControls(world);
    }
    built = true;

    // The player's test runs first: both balls leaving in one frame is a loss.
    if (world.IsBodyOffScreen(playerBallId)) {
        playerOut = true;
        decided = true;
    }
    if (world.IsBodyOffScreen(rivalBallId) && !playerOut) {
        cleared = true;
        decided = true;
    }
    SoundOutcomeOnce();
    KeepClear();
    return RetryOrLeave(world, input, FORM_ROLLING_MENU);
}

int RollingGame::Update(PhysicsWorld& world, const InputRecord& input) {
    return UpdateStage(world, input, *stage);
}

void RollingGame::Draw(PhysicsWorld& world, Wiper&) { DrawStage(world); }

void RollingGame::DrawStage(PhysicsWorld& world) const {
    DrawBackdropAndBodies(world);
    // The plate first, the key help over everything.
    DrawOutcome();
    DrawAttemptHelp();
}

/*
 * Runs one attempt at a rolling stage as a per-frame cycle. While nothing is built, Update takes
 * the level's bodies and finds the two balls among them; UpdateStage then builds them, steers the
 * player's ball, tests both balls for leaving the screen and settles the outcome. RetryOrLeave
 * ends the cycle by clearing the built flag, so the next Update builds afresh. Stages differ
 * through the three hooks, which run at fixed points of the frame.
 */
#include "games/rolling/RollingGame.h"

#include <iterator>

#include "app/FormId.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

// Body pictures in loading order, each with the slot the body tables use.
constexpr PictureFile kBodyPictures[] = {
    {PIC_TITLE, "title", "picture\\game2\\Title.bmp"},
    {PIC_RIVAL, "rival", "picture\\game2\\赤丸.bmp"},
    {PIC_PLAYER, "player", "picture\\game2\\プレイヤ.bmp"},
    {PIC_T_FLOOR, "t-floor", "picture\\game2\\T\\台.bmp"},
    {PIC_T_WALL, "t-wall", "picture\\game2\\T\\壁.bmp"},
    {PIC_T_LEDGE, "t-ledge", "picture\\game2\\T\\小台.bmp"},
    {PIC_L1_PLATFORM, "l1-platform", "picture\\game2\\1\\台.bmp"},
    {PIC_L1_LEDGE, "l1-ledge", "picture\\game2\\1\\小台.bmp"},
    {PIC_L2_FLOOR, "l2-floor", "picture\\game2\\2\\台.bmp"},
    {PIC_L2_SHORT_LEDGE, "l2-short-ledge", "picture\\game2\\2\\小台.bmp"},
    {PIC_L2_LONG_LEDGE, "l2-long-ledge", "picture\\game2\\2\\中台.bmp"},
    {PIC_L2_CEILING, "l2-ceiling", "picture\\game2\\2\\天井.bmp"},
    {PIC_L2_WALL, "l2-wall", "picture\\game2\\2\\壁.bmp"},
    {PIC_L2_BLOCK, "l2-block", "picture\\game2\\2\\ブロック1.bmp"},
    {PIC_DUMMY, "dummy", "picture\\game2\\ダミー丸.bmp"},
    {PIC_L3_WALL, "l3-wall", "picture\\game2\\3\\壁.bmp"},
    {PIC_L3_STOPPER, "l3-stopper", "picture\\game2\\3\\ストッパー.bmp"},
    {PIC_L3_AXIS, "l3-axis", "picture\\game2\\3\\軸.bmp"},
    {PIC_L3_PLANK, "l3-plank", "picture\\game2\\3\\シーソー.bmp"},
    {PIC_VS_FLOOR, "vs-floor", "picture\\game2\\VS\\台.bmp"},
    {PIC_VS_BUMPER, "vs-bumper", "picture\\game2\\VS\\小台.bmp"},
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

std::span<const PictureFile> rolling::BodyPictures() { return kBodyPictures; }

// Delegates first so that the family's resource table is in place; formId is what KeepClear goes
// by when the level has no kept name.
RollingGame::RollingGame(int form, const level_file::Level& stageLevel) : RollingGame() {
    formId = form;
    level = stageLevel;
}

void RollingGame::ApplyRollControls(PhysicsWorld& world, int ballId, const InputRecord& input) {
    // Presses, not held keys: there is no ground test, so tapping Up in mid-air
    // keeps adding lift and the ball jumps higher.
    if (input.Pressed(KEY_LEFT)) world.PushBody(ballId, 0.0f, 0.0f, -kRollTorque);
    if (input.Pressed(KEY_RIGHT)) world.PushBody(ballId, 0.0f, 0.0f, kRollTorque);
    // Screen y grows downward, so lift is a negative force.
    if (input.Pressed(KEY_UP)) world.PushBody(ballId, 0.0f, -kJumpForce, 0.0f);
}

void RollingGame::BuildLayout(PhysicsWorld& world, const rolling::StageLayout& layout) {
    // Noted before BuildBodies is handed nextBodyId, because LayoutBodyId counts from it: with a
    // first id of 10, player index 5 and rival index 4 give ids 15 and 14.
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
    // Once decided, the controls and AfterControls rest, but the out tests below go on each frame.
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
    // A rival that falls after the player is out can't turn the loss into a win.
    if (world.IsBodyOffScreen(rivalBallId) && !playerOut) {
        cleared = true;
        decided = true;
    }
    // Both read the outcome flags, so they come before RetryOrLeave, which clears them.
    SoundOutcomeOnce();
    KeepClear();
    return RetryOrLeave(world, input, FORM_ROLLING_MENU);
}

int RollingGame::Update(PhysicsWorld& world, const InputRecord& input) {
    if (!built) {
        // fromFile only views thisBuild, so the two are renewed together and only between
        // attempts; changing the vector alone could leave the span dangling.
        thisBuild = level.ThisBuild();
        fromFile = {thisBuild, level.IndexOf("player"), level.IndexOf("rival")};
    }
    return UpdateStage(world, input, fromFile);
}

void RollingGame::Draw(PhysicsWorld& world, Wiper&) { DrawStage(world); }

void RollingGame::DrawStage(PhysicsWorld& world) const {
    DrawBackdropAndBodies(world);
    // The plate first, the key help over everything.
    DrawOutcome();
    DrawAttemptHelp();
}

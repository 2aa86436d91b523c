#include "games/rolling/RollingGame.h"

#include <iterator>

#include "app/FormId.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

// Body pictures in loading order, each with the slot the body tables use.
struct PictureFile {
    Picture slot;
    const char* path;
};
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

// The outcome plate and its word.
constexpr int kPanelX = 300, kPanelY = 150;
constexpr int kOutcomeX = 340, kOutcomeY = 210, kOutcomeTextSize = 80;
constexpr int kHelpTextSize = 25;
}  // namespace

RollingGame::RollingGame() { pictures.fill(-1); }

void RollingGame::LoadResources() {
    backgroundImage = LoadImageFile("picture\\game2\\木と一本道.JPG");
    panelImage = LoadImageFile("picture\\得点板.bmp");
    textColor = MakeColor(0, 0, 0);
    music.Open("sound\\game2\\lo_040.mp3");
    clearSound.Open("sound\\b_029.mp3");
    outSound.Open("sound\\b_074.mp3");
    for (const PictureFile& file : kBodyPictures) pictures[file.slot] = LoadImageFile(file.path);
}

void RollingGame::ApplyRollControls(PhysicsWorld& world, int ballId, const KeyState& keys) {
    // Presses, not held keys: there is no ground test, so tapping Up in mid-air
    // keeps adding lift and the ball jumps higher.
    if (keys.Pressed(GK_LEFT)) world.PushBody(ballId, 0.0f, 0.0f, -kRollTorque);
    if (keys.Pressed(GK_RIGHT)) world.PushBody(ballId, 0.0f, 0.0f, kRollTorque);
    if (keys.Pressed(GK_UP)) world.PushBody(ballId, 0.0f, -kJumpForce, 0.0f);
}

void RollingGame::BuildLayout(PhysicsWorld& world, const rolling::StageLayout& layout) {
    layoutFirstId = nextBodyId;
    BuildBodies(world, layout.bodies, pictures, nextBodyId);
    playerBallId = LayoutBodyId(layout.playerIndex);
    rivalBallId = LayoutBodyId(layout.rivalIndex);
}

int RollingGame::UpdateStage(PhysicsWorld& world, const KeyState& keys,
                             const rolling::StageLayout& layout) {
    music.KeepPlaying(1000);
    if (!built) {
        BuildLayout(world, layout);
        AfterBuild(world);
    }
    BeforeControls(world);
    if (!decided) {
        ApplyRollControls(world, playerBallId, keys);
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
    if (cleared) {
        if (!resultSoundPlayed) clearSound.Play();
        resultSoundPlayed = true;
    } else if (playerOut) {
        if (!resultSoundPlayed) outSound.Play();
        resultSoundPlayed = true;
    }

    const int result = keys.Pressed(GK_BACK) ? FORM_ROLLING_MENU : FORM_STAY;
    if (result == FORM_STAY && !keys.Pressed(GK_ENTER)) return FORM_STAY;

    // Enter retries (the stage is rebuilt next frame); BackSpace leaves. Both clear the scene.
    RemoveBodies(world, nextBodyId);
    frameCount = 0;
    built = false;
    resultSoundPlayed = false;
    playerOut = false;
    cleared = false;
    decided = false;
    return result;
}

void RollingGame::DrawBackgroundAndBodies(PhysicsWorld& world) const {
    DrawImage(0, 0, backgroundImage, false);
    world.DrawBodies();
}

void RollingGame::DrawStage(PhysicsWorld& world) const {
    DrawBackgroundAndBodies(world);
    if (decided) {
        // "Cleared" is tested first: a player falling after the win keeps the win on screen.
        const char* outcome = cleared ? "くりあ" : (playerOut ? "あうと" : nullptr);
        if (outcome) {
            DrawImage(kPanelX, kPanelY, panelImage, true);
            SetTextSize(kOutcomeTextSize);
            DrawTextFormatted(kOutcomeX, kOutcomeY, MakeColor(255, 255, 255), "%s", outcome);
        }
    }
    SetTextSize(kHelpTextSize);
    DrawTextFormatted(5, 5, textColor, "%s", "BackSpaseキー:メニュー");
    DrawTextFormatted(5, 40, textColor, "%s", "Enterキー:リトライ");
}

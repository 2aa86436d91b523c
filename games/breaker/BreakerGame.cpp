#include "games/breaker/BreakerGame.h"

#include <cmath>

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
// Body pictures in BreakerPicture order, which is also the order they load in.
constexpr const char* kPicturePaths[PIC_COUNT] = {
    "picture\\game1\\Title.bmp",
    "picture\\game1\\鉄球台.bmp",
    "picture\\game1\\鉄球.bmp",
    "picture\\game1\\コンクリ台.bmp",
    "picture\\game1\\T\\レンガブロック.bmp",
    "picture\\game1\\S1\\コンクリ台.bmp",
    "picture\\game1\\S1\\S1ブロック.bmp",
    "picture\\game1\\S2\\コンクリ台1.bmp",
    "picture\\game1\\S2\\ブロック1.bmp",
    "picture\\game1\\S2\\ブロック2.bmp",
    "picture\\game1\\S2\\ブロック3.bmp",
    "picture\\game1\\S2\\ブロック4.bmp",
    "picture\\game1\\S2\\ブロック5.bmp",
    "picture\\game1\\S2\\ブロック6.bmp",
    "picture\\game1\\S2\\ブロック7.bmp",
    "picture\\game1\\S3\\コンクリ台1.bmp",
    "picture\\game1\\S3\\ブロック1.bmp",
    "picture\\game1\\S3\\ブロック2.bmp",
    "picture\\game1\\S3\\ブロック3.bmp",
    "picture\\game1\\S3\\ゴム台特大.bmp",
    "picture\\game1\\S3\\ゴム台大.bmp",
    "picture\\game1\\S3\\ゴム台小.bmp",
    "picture\\game1\\S4\\レンガブロック.bmp",
    "picture\\game1\\S4\\コンクリ台.bmp",
    "picture\\game1\\S4\\コンクリ壁.bmp",
};
}  // namespace

void BreakerGame::LoadResources() {
    backgroundImage = LoadImageFile("picture\\game1\\T\\TBac.bmp");
    scoreBoardImage = LoadImageFile("picture\\得点板.bmp");
    textColor = MakeColor(255, 255, 255);
    music.Open("sound\\game1\\lo_017.mp3");
    pistolSound.Open("sound\\game1\\ピストル.wav");
    clearSound.Open("sound\\b_027.mp3");
    for (int i = 0; i < PIC_COUNT; ++i) pictures[i] = LoadImageFile(kPicturePaths[i]);
}

float BreakerGame::AimAt(PhysicsWorld& world, int ballId) {
    const PixelPoint ball = world.GetBodyPosition(ballId);
    ballX = ball.x;
    ballY = ball.y;
    aimX = static_cast<float>(mouseX - ballX);
    aimY = static_cast<float>(mouseY - ballY);
    return std::sqrt(aimX * aimX + aimY * aimY);
}

int BreakerGame::BuildSceneAndBall(PhysicsWorld& world, std::span<const BodyRecord> scene,
                                   const BodyRecord& ball, int& nextBodyId) {
    // Continuous collision between the pieces of a stack makes it jitter and topple
    // on its own; the thrown ball always gets it. The setting belongs to the shared
    // world, so it is put back for the screens that come after.
    world.SetDynamicBodiesAreBullets(false);
    BuildBodies(world, scene, pictures, nextBodyId);
    world.SetDynamicBodiesAreBullets(true);
    const int ballId = BuildBody(world, ball, pictures, nextBodyId);
    world.SetDynamicBodiesAreBullets(false);
    return ballId;
}

int BreakerGame::PlayAttempt(PhysicsWorld& world, const KeyState& keys, int& nextBodyId,
                             int wreckingBallId, DemolitionRules rules) {
    aimLineShown = false;
    LaunchWreckingBall(world, wreckingBallId);
    UpdateDemolitionResult(world, wreckingBallId, nextBodyId, rules);
    built = true;
    int result = FORM_STAY;
    if (keys.Pressed(GK_BACK)) result = FORM_BREAKER_MENU;
    // Enter tears down too, so the next frame builds the level afresh.
    if (result != FORM_STAY || keys.Pressed(GK_ENTER)) TearDownScene(world, nextBodyId);
    return result;
}

void BreakerGame::LaunchWreckingBall(PhysicsWorld& world, int wreckingBallId) {
    if (!ballReady) return;
    if (AimAt(world, wreckingBallId) < kThrowReach) {
        aimLineShown = true;
        if (leftClicked) {
            // The aim vector itself is the force, for one step: the farther the
            // cursor, the harder the throw.
            world.PushBody(wreckingBallId, aimX, aimY, 0);
            ballReady = false;
            pistolSound.Play();
        }
    }
}

void BreakerGame::UpdateDemolitionResult(PhysicsWorld& world, int wreckingBallId,
                                         int nextBodyId, DemolitionRules rules) {
    // The count takes in every body, the ball too; the ball is taken back out by
    // its own off-screen test, whose margins differ from the counting area's.
    fallenCount = world.CountBodiesOutside() - (world.IsBodyOffScreen(wreckingBallId) ? 1 : 0);
    blockCount = nextBodyId - rules.nonBlockBodies;
    if (!resultShown && fallenCount >= 0 && !ballReady) resultShown = world.AreBodiesSettled();
    if (!resultShown) return;

    const bool firstSettledFrame = !resultSoundPlayed;
    if (firstSettledFrame) clearSound.Play();
    resultSoundPlayed = true;
    if (firstSettledFrame || !rules.scoreFrozen) {
        scorePercent = static_cast<int>(static_cast<double>(fallenCount) / blockCount * 100.0);
    }
}

void BreakerGame::TearDownScene(PhysicsWorld& world, int& nextBodyId) {
    RemoveBodies(world, nextBodyId);
    built = false;
    ballReady = true;
    fallenCount = 0;
    resultSoundPlayed = false;
    resultShown = false;
}

void BreakerGame::DrawBackgroundAndBodies(PhysicsWorld& world) {
    DrawImage(0, 0, backgroundImage, false);
    world.DrawBodies();
}

void BreakerGame::DrawAimLine() {
    DrawSegment(mouseX, mouseY, ballX, ballY, MakeColor(150, 150, 0), 1);
}

void BreakerGame::DrawLevel(PhysicsWorld& world) {
    DrawBackgroundAndBodies(world);
    SetTextSize(25);
    DrawTextFormatted(5, 5, textColor, "BackSpaseキー:メニュー");
    DrawTextFormatted(5, 40, textColor, "Enterキー:リトライ");
    if (aimLineShown) DrawAimLine();
    if (resultShown) {
        DrawImage(300, 150, scoreBoardImage, true);
        SetTextSize(80);
        DrawTextFormatted(360, 210, MakeColor(255, 255, 255), "%d％", scorePercent);
    }
}

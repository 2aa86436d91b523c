#include "games/breaker/BreakerGame.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/Progress.h"
#include "app/Texts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace breaker;

// Body pictures in loading order, which is also breaker::Picture order.
constexpr PictureFile kBodyPictures[] = {
    {PIC_TITLE, "title", "picture\\game1\\Title.bmp"},
    {PIC_BALL_STAND, "ball-stand", "picture\\game1\\鉄球台.bmp"},
    {PIC_BALL, "ball", "picture\\game1\\鉄球.bmp"},
    {PIC_TUTORIAL_GROUND, "tutorial-ground", "picture\\game1\\コンクリ台.bmp"},
    {PIC_TUTORIAL_BRICK, "tutorial-brick", "picture\\game1\\T\\レンガブロック.bmp"},
    {PIC_S1_BASE, "s1-base", "picture\\game1\\S1\\コンクリ台.bmp"},
    {PIC_S1_BLOCK, "s1-block", "picture\\game1\\S1\\S1ブロック.bmp"},
    {PIC_S2_BASE, "s2-base", "picture\\game1\\S2\\コンクリ台1.bmp"},
    {PIC_S2_PIECE1, "s2-piece1", "picture\\game1\\S2\\ブロック1.bmp"},
    {PIC_S2_PIECE2, "s2-piece2", "picture\\game1\\S2\\ブロック2.bmp"},
    {PIC_S2_PIECE3, "s2-piece3", "picture\\game1\\S2\\ブロック3.bmp"},
    {PIC_S2_PIECE4, "s2-piece4", "picture\\game1\\S2\\ブロック4.bmp"},
    {PIC_S2_PIECE5, "s2-piece5", "picture\\game1\\S2\\ブロック5.bmp"},
    {PIC_S2_PIECE6, "s2-piece6", "picture\\game1\\S2\\ブロック6.bmp"},
    {PIC_S2_PIECE7, "s2-piece7", "picture\\game1\\S2\\ブロック7.bmp"},
    {PIC_S3_BASE, "s3-base", "picture\\game1\\S3\\コンクリ台1.bmp"},
    {PIC_S3_PIECE1, "s3-piece1", "picture\\game1\\S3\\ブロック1.bmp"},
    {PIC_S3_PIECE2, "s3-piece2", "picture\\game1\\S3\\ブロック2.bmp"},
    {PIC_S3_PIECE3, "s3-piece3", "picture\\game1\\S3\\ブロック3.bmp"},
    {PIC_S3_RUBBER_EXTRA_LARGE, "s3-rubber-extra-large", "picture\\game1\\S3\\ゴム台特大.bmp"},
    {PIC_S3_RUBBER_LARGE, "s3-rubber-large", "picture\\game1\\S3\\ゴム台大.bmp"},
    {PIC_RUBBER_SMALL, "rubber-small", "picture\\game1\\S3\\ゴム台小.bmp"},
    {PIC_S4_BRICK, "s4-brick", "picture\\game1\\S4\\レンガブロック.bmp"},
    {PIC_S4_BASE, "s4-base", "picture\\game1\\S4\\コンクリ台.bmp"},
    {PIC_S4_WALL, "s4-wall", "picture\\game1\\S4\\コンクリ壁.bmp"},
};
static_assert(std::size(kBodyPictures) == PIC_COUNT, "every body picture is loaded");

constexpr FamilyResources kResources{
    .background = "picture\\game1\\T\\TBac.bmp",
    .music = "sound\\game1\\lo_017.mp3",
    .clearSound = "sound\\b_027.mp3",
    .outSound = nullptr,
    .textRed = 255, .textGreen = 255, .textBlue = 255,
    .pictures = kBodyPictures,
};

// The board waits for everything on the screen to rest, but no longer than this after
// the throw: a block rocking on the rolling ball, or a heap that keeps creeping, would
// otherwise hold it back for good. A throw rests well within this in normal play.
constexpr int kLongestWaitForRest = 20 * kFramesPerSecond;

// Where the score's figure starts on the plate.
constexpr int kScoreX = 360;
// The line under the score when it beats the level's best, centred on the plate.
constexpr const char* kNewBestText = TrLater("しんきろく！");
constexpr int kNewBestX = 382, kNewBestY = 305, kNewBestSize = 26;

// The score as the plate shows it ("78％").
std::string ScoreText(int percent) {
    char text[32];
    std::snprintf(text, sizeof text, Tr("%d％"), percent);
    return text;
}
// A finger's aim line: this wide, and this far past the finger, which would hide its end.
constexpr int kFingerLineWidth = 7;
constexpr float kPastFinger = 110.0f;
}  // namespace

std::span<const PictureFile> breaker::BodyPictures() { return kBodyPictures; }

BreakerGame::BreakerGame(int form, const level_file::Level& demolitionLevel) : BreakerGame() {
    formId = form;
    level = demolitionLevel;
    // Statics never fall and the ball is the player's: neither is a block.
    for (const level_file::LevelBody& body : level.bodies) {
        const bool moving = body.record.kind == BodyKind::DynamicBox || body.record.kind == BodyKind::DynamicCircle;
        if (moving && body.role != "ball") ++countedBlocks;
    }
}

BreakerGame::BreakerGame() : FamilyGame(kResources) {}

void BreakerGame::LoadResources() {
    FamilyGame::LoadResources();
    pistolSound.Open("sound\\game1\\ピストル.wav");
}

float BreakerGame::AimAt(PhysicsWorld& world, int ballId) {
    const PixelPoint ball = world.GetBodyPosition(ballId);
    ballX = ball.x;
    ballY = ball.y;
    aimX = static_cast<float>(pointer.x - ballX);
    aimY = static_cast<float>(pointer.y - ballY);
    return std::sqrt(aimX * aimX + aimY * aimY);
}

int BreakerGame::BuildSceneAndBall(PhysicsWorld& world, std::span<const BodyRecord> scene,
                                   const BodyRecord& ball) {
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

int BreakerGame::BuildLevel(PhysicsWorld& world) {
    const int ball = level.IndexOf("ball");
    const std::vector<BodyRecord> records = level.ThisBuild();
    int ballId = -1;
    // As with BuildSceneAndBall: only the ball is a bullet.
    world.SetDynamicBodiesAreBullets(false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const bool isBall = static_cast<int>(i) == ball;
        if (isBall) world.SetDynamicBodiesAreBullets(true);
        const int id = BuildBody(world, records[i], pictures, nextBodyId);
        if (isBall) {
            world.SetDynamicBodiesAreBullets(false);
            ballId = id;
        }
    }
    return ballId;
}

int BreakerGame::Update(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    pointer = input.Clicks();
    if (!built) wreckingBallId = BuildLevel(world);
    aimLineShown = false;
    LaunchWreckingBall(world);
    UpdateDemolitionResult(world);
    built = true;
    return RetryOrLeave(world, input, FORM_BREAKER_MENU);
}

void BreakerGame::LaunchWreckingBall(PhysicsWorld& world) {
    reachShown = false;
    if (ballReady && TryThrow(world, wreckingBallId)) ballReady = false;
}

void BreakerGame::FollowFinger(float distance) {
    if (pointer.fingerLanded) grabbed = distance < kThrowReach;
    reachShown = pointer.fingerOn && !grabbed && distance >= kThrowReach;
}

bool BreakerGame::TryThrow(PhysicsWorld& world, int ballId) {
    const float distance = AimAt(world, ballId);
    FollowFinger(distance);
    const bool holding = pointer.fingerOn && grabbed;
    fullStrength = holding && distance >= kThrowReach;
    aimLineShown = distance < kThrowReach || holding;
    // The click of a lifted finger comes while it is still on: the hold ends after.
    if (!pointer.fingerOn) grabbed = false;
    if (!aimLineShown || !pointer.leftClicked) return false;
    if (fullStrength) {
        // A finger past the reach asks for all of it: a lost throw teaches nothing.
        aimX *= kThrowReach / distance;
        aimY *= kThrowReach / distance;
    }
    // The aim vector itself is the force, for one step: the farther the cursor,
    // the harder the throw.
    world.PushBody(ballId, aimX, aimY, 0);
    pistolSound.Play();
    return true;
}

void BreakerGame::UpdateDemolitionResult(PhysicsWorld& world) {
    // The count takes in every body, the ball too; the ball is taken back out by
    // its own off-screen test, whose margins differ from the counting area's.
    fallenCount = world.CountBodiesOutside() - (world.IsBodyOffScreen(wreckingBallId) ? 1 : 0);
    blockCount = countedBlocks;
    if (!ballReady && framesSinceThrow < kLongestWaitForRest) ++framesSinceThrow;
    if (!resultShown && fallenCount >= 0 && !ballReady)
        resultShown = world.AreBodiesSettled() || framesSinceThrow >= kLongestWaitForRest;
    if (!resultShown) return;

    const bool firstSettledFrame = !resultSoundPlayed;
    if (firstSettledFrame) clearSound.Play();
    resultSoundPlayed = true;
    if (firstSettledFrame || !level.scoreFrozen) {
        // A level of nothing but statics and the ball scores nothing rather than dividing by 0.
        scorePercent = blockCount > 0 ? static_cast<int>(static_cast<double>(fallenCount) / blockCount * 100.0) : 0;
    }
    // The first score of a level is its best too, but nothing to cheer when it is 0.
    const bool best = progress && (keptAs.empty() ? progress->OfferScore(formId, scorePercent, progress->Assisted())
                                                  : progress->OfferScoreNamed(keptAs, scorePercent, progress->Assisted()));
    if (best && scorePercent > 0) newBest = true;
}

void BreakerGame::ResetAttempt() {
    ballReady = true;
    grabbed = false;
    framesSinceThrow = 0;
    fallenCount = 0;
    newBest = false;
}

void BreakerGame::DrawAimLine() {
    if (!pointer.fingerOn) {
        DrawSegment(pointer.x, pointer.y, ballX, ballY, MakeColor(150, 150, 0), 1);
        return;
    }
    // The finger hides the end of a line drawn to it: a thick line from the ball
    // through the finger and on past it, outlined to show on light and dark alike.
    const float length = std::sqrt(aimX * aimX + aimY * aimY);
    if (length < 1.0f) return;
    const float drawn = length + kPastFinger;
    const int endX = ballX + static_cast<int>(std::lround(aimX / length * drawn));
    const int endY = ballY + static_cast<int>(std::lround(aimY / length * drawn));
    DrawSegment(ballX, ballY, endX, endY, MakeColor(60, 50, 0), kFingerLineWidth + 4);
    DrawSegment(ballX, ballY, endX, endY, fullStrength ? MakeColor(255, 170, 40) : MakeColor(255, 230, 40),
                kFingerLineWidth);
}

void BreakerGame::DrawReach() {
    constexpr int kSides = 48;
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * M_PI * i / kSides, b = 2 * M_PI * (i + 1) / kSides;
        DrawSegment(ballX + static_cast<int>(kThrowReach * std::cos(a)), ballY + static_cast<int>(kThrowReach * std::sin(a)),
                    ballX + static_cast<int>(kThrowReach * std::cos(b)), ballY + static_cast<int>(kThrowReach * std::sin(b)),
                    MakeColor(255, 230, 40), 4);
    }
}

void BreakerGame::Draw(PhysicsWorld& world, Wiper&) {
    DrawBackdropAndBodies(world);
    DrawAttemptHelp();
    if (aimLineShown) DrawAimLine();
    if (reachShown) DrawReach();
    if (resultShown) DrawResultPlate(kScoreX, ScoreText(scorePercent).c_str());
    if (resultShown && newBest) {
        SetTextSize(kNewBestSize);
        DrawTextFormatted(kNewBestX, kNewBestY, MakeColor(255, 255, 255), "%s", Tr(kNewBestText));
    }
}

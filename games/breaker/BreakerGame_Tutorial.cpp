/*
 * Runs a paged lesson over a live physics scene. The first Update builds the bricks and the ball
 * and starts at page 0; after that, tutorialStep alone decides what input does and which overlay
 * is drawn. Pages of plain text wait for Space, while the two practice pages wait for the cursor
 * and then the throw. Update sets the flags that DrawOverPage reads, so it has to run first in
 * each frame.
 */
#include "games/breaker/BreakerGame_Tutorial.h"

#include <cmath>

#include "app/Texts.h"
#include "games/breaker/LayoutTable.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace breaker;

// A concrete strip with six rows of ten tall bricks on it; the ball comes after them.
constexpr auto kScene = [] {
    // Sized by the ball's id: the base and 6 x 10 bricks fill records 0 to 60, which leaves 61 for
    // the ball.
    LayoutTable<BreakerGame_Tutorial::kBallId> table;
    table.Add({BodyKind::StaticBox, 450, 530, 800, 50, 0.0f, 0.0f, 0.2f, 0.2f,
               PIC_TUTORIAL_GROUND});
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 10; ++column) {
            // A 41 pitch for 40-wide bricks keeps neighbouring columns a pixel apart, while rows
            // 80 apart stack directly.
            table.Add({BodyKind::DynamicBox, 100 + 41 * column, 70 + 80 * row, 40, 80, 0.0f, 0.5f,
                       0.2f, 0.2f, PIC_TUTORIAL_BRICK});
        }
    }
    return table;
}();
// Too many records already fail in constant evaluation; this catches too few, which would leave
// blank bodies before the ball.
static_assert(kScene.IsFull());

constexpr const char* kNextPage = TrLater("スペースキー:次へ");
// Each page: its first line at (5, 5), a second one at (5, 40), the key at (5, 550).
constexpr PageLine kPageLines[] = {
    {0, 5, 5, false, TrLater("　解体屋さんげえむにようこそ。")},
    {0, 5, 550, false, kNextPage},
    {1, 5, 5, false, TrLater("　このゲームは積み上げているブロックを壊すゲームです。")},
    {1, 5, 550, false, kNextPage},
    {2, 5, 5, false, TrLater("　右下にある鉄球で積み上げているブロックを壊します。")},
    {2, 5, 550, false, kNextPage},
    {3, 5, 5, false, TrLater("　鉄球にマウスカーソルを近づけてみてください。")},
    {4, 5, 5, false, TrLater("　カーソルと鉄球の間に黄色い線が出てきました。")},
    {4, 5, 40, false, TrLater("この状態でクリックしてみてください。")},
    {5, 5, 5, false, TrLater("　鉄球が飛びました。これでブロックを壊していきます。")},
    {5, 5, 40, false, TrLater("この時落ちたブロックの比率が得点となります。")},
    {5, 5, 550, false, kNextPage},
    {6, 5, 5, false, TrLater("　以上でチュートリアルを終了します。楽しんでいってください。")},
    {6, 5, 550, false, TrLater("スペースキー:解体屋さんげえむメニューへ")},
};

constexpr TutorialTable kTutorial{
    .lines = kPageLines,
    .leavingPage = BreakerGame_Tutorial::kLeavingStep,
    .blindPicture = "picture\\game1\\T\\TBac.bmp",
};
// Both must match the page numbers in kPageLines, where pages 3 and 4 offer no Space key.
constexpr int kApproachStep = 3;
constexpr int kThrowStep = 4;
}  // namespace

BreakerGame_Tutorial::BreakerGame_Tutorial() : TutorialScreen(FORM_BREAKER_TUTORIAL, kTutorial) {}

int BreakerGame_Tutorial::Update(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    pointer = input.Clicks();
    if (!built) {
        tutorialStep = 0;
        BuildSceneAndBall(world, kScene.records, WreckingBallAt(720, 500));
    }
    built = true;

    int result = FORM_STAY;
    // Cleared each pass, so an overlay lasts only while the current step keeps asking for it.
    reachShown = false;
    aimLineShown = false;
    switch (tutorialStep) {
        case kApproachStep: {
            const float distance = AimAt(world, kBallId);
            FollowFinger(distance);
            // One way: moving the cursor off again doesn't bring page 3 back.
            if (distance < kApproachReach) {
                tutorialStep = kThrowStep;
                aimLineShown = true;  // the throwing page opens with the line it names
            }
            break;
        }
        case kThrowStep:
            if (TryThrow(world, kBallId)) tutorialStep = kThrowStep + 1;
            break;
        case kLeavingStep:
            // The blind was played by last frame's Draw; now hand over.
            result = LeaveTutorial(world, FORM_BREAKER_MENU);
            break;
        default:
            // From page 6 this reaches kLeavingStep, handled on the next Update.
            if (input.Pressed(KEY_SPACE)) ++tutorialStep;
            break;
    }
    return result;
}

void BreakerGame_Tutorial::DrawOverPage() {
    // A successful throw has already moved the step to 5, so both overlays vanish in that same
    // frame.
    const bool aiming = tutorialStep == kApproachStep || tutorialStep == kThrowStep;
    if (tutorialStep == kThrowStep && aimLineShown) DrawAimLine();
    if (aiming && reachShown) DrawReach();
}

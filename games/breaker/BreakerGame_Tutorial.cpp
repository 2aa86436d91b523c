#include "games/breaker/BreakerGame_Tutorial.h"

#include <cmath>

#include "games/breaker/LayoutTable.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
// A concrete strip with six rows of ten tall bricks on it; the ball comes after them.
constexpr auto kScene = [] {
    LayoutTable<BreakerGame_Tutorial::kBallId> table;
    table.Add({BodyKind::StaticBox, 450, 530, 800, 50, 0.0f, 0.0f, 0.2f, 0.2f,
               PIC_TUTORIAL_GROUND});
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 10; ++column) {
            table.Add({BodyKind::DynamicBox, 100 + 41 * column, 70 + 80 * row, 40, 80, 0.0f, 0.5f,
                       0.2f, 0.2f, PIC_TUTORIAL_BRICK});
        }
    }
    return table;
}();
static_assert(kScene.IsFull());

struct Page {
    const char* top;     // at (5, 5)
    const char* second;  // at (5, 40)
    const char* bottom;  // at (5, 550)
};
constexpr const char* kNextPage = "スペースキー:次へ";
constexpr Page kPages[BreakerGame_Tutorial::kLeavingStep] = {
    {"　解体屋さんげえむにようこそ。", nullptr, kNextPage},
    {"　このゲームは積み上げているブロックを壊すゲームです。", nullptr, kNextPage},
    {"　右下にある鉄球で積み上げているブロックを壊します。", nullptr, kNextPage},
    {"　鉄球にマウスカーソルを近づけてみてください。", nullptr, nullptr},
    {"　カーソルと鉄球の間に黄色い線が出てきました。", "この状態でクリックしてみてください。",
     nullptr},
    {"　鉄球が飛びました。これでブロックを壊していきます。",
     "この時落ちたブロックの比率が得点となります。", kNextPage},
    {"　以上でチュートリアルを終了します。楽しんでいってください。", nullptr,
     "スペースキー:解体屋さんげえむメニューへ"},
};
constexpr int kApproachStep = 3;
constexpr int kThrowStep = 4;
}  // namespace

BreakerGame_Tutorial::BreakerGame_Tutorial() {
    formId = FORM_BREAKER_TUTORIAL;
    // A new game starts numbering afresh, also when one process runs several.
    nextBodyId = 0;
}

int BreakerGame_Tutorial::Update(PhysicsWorld& world, KeyState keys) {
    music.KeepPlaying(kMusicSpeed);
    if (!built) {
        tutorialStep = 0;
        BuildSceneAndBall(world, kScene.records, WreckingBallAt(720, 500), nextBodyId);
    }
    built = true;

    int result = FORM_STAY;
    switch (tutorialStep) {
        case kApproachStep:
            if (AimAt(world, kBallId) < kApproachReach) tutorialStep = kThrowStep;
            break;
        case kThrowStep:
            if (AimAt(world, kBallId) < kThrowReach && leftClicked) {
                world.PushBody(kBallId, aimX, aimY, 0);
                tutorialStep = kThrowStep + 1;
                pistolSound.Play();
            }
            break;
        case kLeavingStep:
            // The blind was played by last frame's Draw; now hand over.
            result = FORM_BREAKER_MENU;
            RemoveBodies(world, nextBodyId);
            tutorialStep = 0;
            built = false;
            break;
        default:
            if (keys.Pressed(GK_SPACE)) ++tutorialStep;
            break;
    }
    return result;
}

void BreakerGame_Tutorial::Draw(PhysicsWorld& world, KeyState, Wiper& transition) {
    DrawBackgroundAndBodies(world);
    SetTextSize(25);
    if (tutorialStep == kLeavingStep) {
        // The capture holds the scene without text.
        PlayBlindTo(transition, "picture\\game1\\T\\TBac.bmp");
        return;
    }
    const Page& page = kPages[tutorialStep];
    DrawTextFormatted(5, 5, textColor, "%s", page.top);
    if (page.second) DrawTextFormatted(5, 40, textColor, "%s", page.second);
    if (page.bottom) DrawTextFormatted(5, 550, textColor, "%s", page.bottom);
    if (tutorialStep == kThrowStep && std::sqrt(aimX * aimX + aimY * aimY) < kThrowReach) {
        DrawAimLine();
    }
}

/*
 * Turns pages of text over a practice box holding both balls, with its own Update in place of
 * UpdateStage, so no ball is tested for leaving the screen and nothing is won or lost here. Space
 * adds one to tutorialStep, and that step decides when the arrow keys work and when the tutorial
 * ends.
 */
#include "games/rolling/RollingGame_Tutorial.h"

#include "app/Texts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace rolling;

// A closed box: the gaps at its corners are narrower than a ball.
constexpr BodyRecord kBodies[] = {
    StaticBox(450, 540, 800, 60, 0, 0.5f, 0.5f, PIC_T_FLOOR),   // 0 floor
    StaticBox(450, 0, 800, 60, 0, 0.5f, 0.5f, PIC_T_FLOOR),     // 1 ceiling
    StaticBox(30, 270, 60, 400, 0, 0.5f, 0.5f, PIC_T_WALL),     // 2 left wall
    StaticBox(870, 270, 60, 400, 0, 0.5f, 0.5f, PIC_T_WALL),    // 3 right wall
    StaticBox(120, 300, 100, 40, 0, 0.5f, 0.5f, PIC_T_LEDGE),   // 4 ledge
    RivalBall(120, 200),                                        // 5 rival ball
    PlayerBall(450, 400),                                       // 6 player ball
};

// The lines that say the ball can be tried now are red.
constexpr PageLine kPageLines[] = {
    {0, 5, 5, false, TrLater("　飛んだり転がったりするげえむにようこそ。")},
    {0, 5, 550, false, TrLater("スペースキー:次へ")},
    {1, 5, 5, false, TrLater("　このゲームは球体を動かしてゴールするゲームです。")},
    {1, 5, 550, false, TrLater("スペースキー:次へ")},
    {2, 5, 5, false, TrLater("　→または←キーで青色の(´･ω･`)のボールが回転します。")},
    {2, 5, 550, false, TrLater("スペースキー:次へ")},
    {2, 700, 550, true, TrLater("動かせます。")},
    {3, 5, 5, false, TrLater("　↑キーで球体がはねます。連打すると高く跳びます。")},
    {3, 5, 550, false, TrLater("スペースキー:次へ")},
    {3, 700, 550, true, TrLater("動かせます。")},
    {4, 5, 5, false, TrLater("　これらの操作でオレンジ色の(-ω-)のボールを自分より先に")},
    {4, 5, 40, false, TrLater("画面外に落とせばゲームクリアになります。")},
    {4, 5, 550, false, TrLater("スペースキー:次へ")},
    {4, 700, 550, true, TrLater("動かせます。")},
    {5, 5, 5, false, TrLater("　以上でチュートリアルを終了します。楽しんでいってください。")},
    {5, 5, 550, false, TrLater("スペースキー:はねたり転がったりするげえむメニューへ")},
};

constexpr TutorialTable kTutorial{
    .lines = kPageLines,
    .leavingPage = RollingGame_Tutorial::kExitPage,
    .blindPicture = "picture\\game2\\木と一本道.JPG",
    .markRed = 255,
};
}  // namespace

// The indices follow the table above: player at 6, rival at 5.
const rolling::StageLayout RollingGame_Tutorial::kLayout{kBodies, 6, 5};

RollingGame_Tutorial::RollingGame_Tutorial() : TutorialScreen(FORM_ROLLING_TUTORIAL, kTutorial) {}

int RollingGame_Tutorial::Update(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    if (!built) BuildLayout(world, kLayout);
    // The flag is set further down, so a page turn changes the controls from the next frame.
    if (controlsEnabled) ApplyRollControls(world, playerBallId, input);

    // Tested before Space is read: the press on page 5 makes the step 6 and still returns
    // FORM_STAY, so the exit page gets its frame before the next call leaves.
    if (tutorialStep == kExitPage) return LeaveTutorial(world, FORM_ROLLING_MENU);
    if (input.Pressed(KEY_SPACE)) tutorialStep += 1;
    // Pages 2, 3 and 4 are playable; between the two thresholds the flag just keeps its value.
    if (tutorialStep == kFirstPlayablePage) controlsEnabled = true;
    if (tutorialStep == kFirstLockedPage) controlsEnabled = false;
    built = true;
    return FORM_STAY;
}

#include "games/weightlessness/WeightlessnessGame_Tutorial.h"

#include "app/Texts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace weightless;

// A closed box with fully elastic, frictionless walls.
constexpr BodyRecord kLayout[] = {
    // kind  x    y    w    h   angle  dens  rest  fric  picture
    {SB,   450, 570, 800,  60,    0,    0,    1.0f, 0.0f, PIC_TUTORIAL_FLOOR},  // floor
    {SB,   450,  30, 800,  60,    0,    0,    1.0f, 0.0f, PIC_TUTORIAL_FLOOR},  // ceiling
    {SB,    30, 300,  60, 600,    0,    0,    1.0f, 0.0f, PIC_TUTORIAL_WALL},   // left wall
    {SB,   870, 300,  60, 600,    0,    0,    1.0f, 0.0f, PIC_TUTORIAL_WALL},   // right wall
    PlayerBlockAt(450, 300),
};
constexpr int kPlayerRow = 4;

// The first line of every page starts with an ideographic space; the lines that say
// the block can be tried now are cyan.
constexpr PageLine kPageLines[] = {
    {0, 5, 5, false, TrLater("　宇宙を漂うげえむにようこそ。")},
    {0, 5, 550, false, TrLater("スペースキー:次へ")},
    {1, 5, 5, false, TrLater("　このゲームは簡単に言ってしまえばイライラボーです。")},
    {1, 5, 550, false, TrLater("スペースキー:次へ")},
    {2, 5, 5, false, TrLater("　方向キーを押してみてください。")},
    {2, 5, 550, false, TrLater("方向キー:次へ")},
    {2, 700, 550, true, TrLater("動かせます。")},
    {3, 5, 5, false, TrLater("　ﾟДﾟのブロックに「力」を加えることができます。")},
    {3, 5, 550, false, TrLater("スペースキー:次へ")},
    {3, 700, 550, true, TrLater("動かせます。")},
    {4, 5, 5, false, TrLater("　このようにﾟДﾟを動かして宇宙空間から脱出できればクリアです。")},
    {4, 5, 550, false, TrLater("スペースキー:次へ")},
    {4, 700, 550, true, TrLater("動かせます。")},
    {5, 5, 5, false, TrLater("　脱出する前に他の物体にぶつかってしまうと暴走してアウトに")},
    {5, 5, 45, false, TrLater("なってしまいます。")},
    {5, 5, 550, false, TrLater("スペースキー:次へ")},
    {5, 700, 550, true, TrLater("動かせます。")},
    {6, 5, 5, false, TrLater("　また、物体によっては自ら引力を発して、ﾟДﾟを引き寄せようとする")},
    {6, 5, 45, false, TrLater("物体も存在します。")},
    {6, 5, 550, false, TrLater("スペースキー:次へ")},
    {6, 700, 550, true, TrLater("動かせます。")},
    {7, 5, 5, false, TrLater("　以上でチュートリアルを終了します。楽しんでいってください。")},
    {7, 5, 550, false, TrLater("スペースキー:ぶっ飛ばしげえむメニューへ")},
};

constexpr TutorialTable kTutorial{
    .lines = kPageLines,
    .leavingPage = WeightlessnessGame_Tutorial::kLeavingPage,
    .blindPicture = "picture\\game3\\宇宙.jpg",
    .markGreen = 255,
    .markBlue = 255,
    .stretchedBackdrop = true,
};

}  // namespace

WeightlessnessGame_Tutorial::WeightlessnessGame_Tutorial()
    : TutorialScreen(FORM_WEIGHTLESS_TUTORIAL, kTutorial) {}

int WeightlessnessGame_Tutorial::Update(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    if (!built) {
        const int firstId = nextBodyId;
        BuildBodies(world, kLayout, pictures, nextBodyId);
        playerBlockId = firstId + kPlayerRow;
    }
    built = true;

    if (controlsEnabled) ApplyThrust(world, playerBlockId, input);

    switch (tutorialStep) {
        case kControlsPage:
            // Turned by an arrow key: the player has just seen the block move.
            // While the controls were already on, this pushes a second time this frame.
            controlsEnabled = true;
            if (ApplyThrust(world, playerBlockId, input)) tutorialStep += 1;
            break;
        case kLastTextPage:
            controlsEnabled = false;
            if (input.Pressed(KEY_SPACE)) tutorialStep += 1;
            break;
        case kLeavingPage:
            return LeaveTutorial(world, FORM_WEIGHTLESS_MENU);
        default:
            if (input.Pressed(KEY_SPACE)) tutorialStep += 1;
            break;
    }
    return FORM_STAY;
}

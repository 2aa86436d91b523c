#include "games/weightlessness/WeightlessnessGame.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace weightless;

// Body pictures in loading order: the title box, the block, the outer walls, then the stages'.
constexpr PictureFile kBodyPictures[] = {
    {PIC_TITLE, "picture\\game3\\Title.bmp"},
    {PIC_PLAYER, "picture\\game3\\プレイヤ.bmp"},
    {PIC_OUTER_WALL_HORIZONTAL, "picture\\game3\\外壁よこ.bmp"},
    {PIC_OUTER_WALL_VERTICAL, "picture\\game3\\外壁たて.bmp"},
    {PIC_TUTORIAL_FLOOR, "picture\\game3\\T\\台.bmp"},
    {PIC_TUTORIAL_WALL, "picture\\game3\\T\\壁.bmp"},
    {PIC_LEVEL1_CORRIDOR, "picture\\game3\\1\\通路.bmp"},
    {PIC_LEVEL1_BAR, "picture\\game3\\1\\壁1.bmp"},
    {PIC_LEVEL2_ATTRACTOR1, "picture\\game3\\2\\GP1.bmp"},
    {PIC_LEVEL2_ATTRACTOR2, "picture\\game3\\2\\GP2.bmp"},
    {PIC_LEVEL2_ATTRACTOR3, "picture\\game3\\2\\GP3.bmp"},
    {PIC_LEVEL2_ATTRACTOR4, "picture\\game3\\2\\GP4.bmp"},
    {PIC_LEVEL2_ATTRACTOR5, "picture\\game3\\2\\GP5.bmp"},
    {PIC_LEVEL3_ATTRACTOR, "picture\\game3\\3\\GP1.bmp"},
    // The second character is a full-width hyphen-minus (U+FF0D), not the long-vowel mark.
    {PIC_LEVEL3_BAR, "picture\\game3\\3\\バ\uFF0D.bmp"},
    {PIC_LEVEL3_TRAP, "picture\\game3\\3\\トラップ.bmp"},
    {PIC_LEVEL3_INNER_WALL, "picture\\game3\\3\\外壁1たて.bmp"},
    {PIC_LEVEL4_SUN, "picture\\game3\\4\\Sun.bmp"},
    {PIC_LEVEL4_SMALL1, "picture\\game3\\4\\雑魚1.bmp"},
    {PIC_LEVEL4_SMALL2, "picture\\game3\\4\\雑魚2.bmp"},
    {PIC_LEVEL4_SMALL3, "picture\\game3\\4\\雑魚3.bmp"},
};
static_assert(std::size(kBodyPictures) == PIC_COUNT, "every body picture is loaded");

constexpr FamilyResources kResources{
    .background = "picture\\game3\\宇宙.jpg",
    .music = "sound\\game3\\lo_044.mp3",
    .clearSound = "sound\\b_029.mp3",
    .outSound = "sound\\b_074.mp3",
    .textRed = 255, .textGreen = 255, .textBlue = 255,
    .pictures = kBodyPictures,
};

struct Thrust {
    int key;
    float forceX, forceY;
};
constexpr Thrust kThrusts[] = {
    {KEY_LEFT, -0.5f, 0.0f},
    {KEY_RIGHT, 0.5f, 0.0f},
    {KEY_UP, 0.0f, -0.5f},
    {KEY_DOWN, 0.0f, 0.5f},
};

// Once touched, the block gets this torque every frame: it spins ever faster.
constexpr float kRunawayTorque = 1.0f;

}  // namespace

WeightlessnessGame::WeightlessnessGame() : FamilyGame(kResources) {}

WeightlessnessGame::WeightlessnessGame(int form, std::span<const BodyRecord> levelLayout)
    : WeightlessnessGame() {
    formId = form;
    layout = levelLayout;
}

bool WeightlessnessGame::ApplyThrust(PhysicsWorld& world, int blockId, const InputRecord& input) {
    // Held keys: the push lasts as long as the key.
    bool anyHeld = false;
    for (const Thrust& thrust : kThrusts) {
        if (input.Held(thrust.key)) {
            world.PushBody(blockId, thrust.forceX, thrust.forceY, 0.0f);
            anyHeld = true;
        }
    }
    return anyHeld;
}

void WeightlessnessGame::BuildWithPlayerFirst(PhysicsWorld& world,
                                              std::span<const BodyRecord> layout,
                                              std::vector<CircleShape>* circles) {
    playerBlockId = BuildBody(world, layout.front(), pictures, nextBodyId);
    BuildBodies(world, layout.subspan(1), pictures, nextBodyId, circles);
}

int WeightlessnessGame::UpdateLevel(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    if (!built) BuildLevel(world);
    built = true;

    // The crash test comes first: a block that touches something in the frame in
    // which it leaves the screen has lost.
    if (world.WasBodyHit(playerBlockId)) {
        playerOut = true;
        decided = true;
        world.PushBody(playerBlockId, 0.0f, 0.0f, kRunawayTorque);
    }
    if (world.IsBodyOffScreen(playerBlockId)) {
        decided = true;
        if (!playerOut) cleared = true;
    }

    // A win stays a win even if the block is pulled back into something later.
    SoundOutcomeOnce();
    KeepClear();

    if (!decided) ApplyThrust(world, playerBlockId, input);
    LevelFrame(world);

    return RetryOrLeave(world, input, FORM_WEIGHTLESS_MENU);
}

int WeightlessnessGame::Update(PhysicsWorld& world, const InputRecord& input) {
    return UpdateLevel(world, input);
}

void WeightlessnessGame::Draw(PhysicsWorld& world, Wiper&) { DrawLevel(world); }

void WeightlessnessGame::DrawLevel(PhysicsWorld& world) {
    DrawBackdropAndBodies(world);
    DrawAttemptHelp();
    DrawOutcome();
}

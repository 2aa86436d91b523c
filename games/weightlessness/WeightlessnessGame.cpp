/*
 * Plays one attempt at a weightlessness level, frame by frame. Update hands each frame to
 * UpdateLevel, which builds the bodies when none stand, asks the world whether the block was hit
 * or has left the screen, and only then lets the player steer. The flags decided, playerOut and
 * cleared carry the result into later frames. BuildLevel has to run before the rest, because it
 * fills in playerBlockId and attractors. Derived levels join in through AfterBody during the build
 * and LevelFrame at each step.
 */
#include "games/weightlessness/WeightlessnessGame.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using namespace weightless;

// Body pictures in loading order: the title box, the block, the outer walls, then the stages'.
constexpr PictureFile kBodyPictures[] = {
    {PIC_TITLE, "title", "picture\\game3\\Title.bmp"},
    {PIC_PLAYER, "player", "picture\\game3\\プレイヤ.bmp"},
    {PIC_OUTER_WALL_HORIZONTAL, "outer-wall-horizontal", "picture\\game3\\外壁よこ.bmp"},
    {PIC_OUTER_WALL_VERTICAL, "outer-wall-vertical", "picture\\game3\\外壁たて.bmp"},
    {PIC_TUTORIAL_FLOOR, "tutorial-floor", "picture\\game3\\T\\台.bmp"},
    {PIC_TUTORIAL_WALL, "tutorial-wall", "picture\\game3\\T\\壁.bmp"},
    {PIC_LEVEL1_CORRIDOR, "level1-corridor", "picture\\game3\\1\\通路.bmp"},
    {PIC_LEVEL1_BAR, "level1-bar", "picture\\game3\\1\\壁1.bmp"},
    {PIC_LEVEL2_ATTRACTOR1, "level2-attractor1", "picture\\game3\\2\\GP1.bmp"},
    {PIC_LEVEL2_ATTRACTOR2, "level2-attractor2", "picture\\game3\\2\\GP2.bmp"},
    {PIC_LEVEL2_ATTRACTOR3, "level2-attractor3", "picture\\game3\\2\\GP3.bmp"},
    {PIC_LEVEL2_ATTRACTOR4, "level2-attractor4", "picture\\game3\\2\\GP4.bmp"},
    {PIC_LEVEL2_ATTRACTOR5, "level2-attractor5", "picture\\game3\\2\\GP5.bmp"},
    {PIC_LEVEL3_ATTRACTOR, "level3-attractor", "picture\\game3\\3\\GP1.bmp"},
    // The second character is a full-width hyphen-minus (U+FF0D), not the long-vowel mark.
    {PIC_LEVEL3_BAR, "level3-bar", "picture\\game3\\3\\バ\uFF0D.bmp"},
    {PIC_LEVEL3_TRAP, "level3-trap", "picture\\game3\\3\\トラップ.bmp"},
    {PIC_LEVEL3_INNER_WALL, "level3-inner-wall", "picture\\game3\\3\\外壁1たて.bmp"},
    {PIC_LEVEL4_SUN, "level4-sun", "picture\\game3\\4\\Sun.bmp"},
    {PIC_LEVEL4_SMALL1, "level4-small1", "picture\\game3\\4\\雑魚1.bmp"},
    {PIC_LEVEL4_SMALL2, "level4-small2", "picture\\game3\\4\\雑魚2.bmp"},
    {PIC_LEVEL4_SMALL3, "level4-small3", "picture\\game3\\4\\雑魚3.bmp"},
};
// Each row carries its own index, so the order may differ from the enum: PIC_TITLE comes first
// here although its value is 20. A new Picture value needs a row here to compile.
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
// Screen y grows downward, so up is the negative force. Right and up held together give (0.5,
// -0.5), a stronger push than one key alone.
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

std::span<const PictureFile> weightless::BodyPictures() { return kBodyPictures; }

WeightlessnessGame::WeightlessnessGame(int form, const level_file::Level& fileLevel) : WeightlessnessGame() {
    formId = form;
    level = fileLevel;
}

// The loop index must mean the same body in records, in level.bodies and in what IndexOf returns.
// Clearing attractors first keeps a rebuild from adding the same balls twice.
void WeightlessnessGame::BuildLevel(PhysicsWorld& world) {
    const int player = level.IndexOf("player");
    const std::vector<BodyRecord> records = level.ThisBuild();
    attractors.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        CircleShape shape;
        const int id = BuildBody(world, records[i], pictures, nextBodyId, &shape);
        if (static_cast<int>(i) == player) playerBlockId = id;
        if (level.bodies[i].pull > 0) attractors.push_back({shape, level.bodies[i].pull});
        // Runs after the id is stored, so an override can link bodies: with the pivot at 2 and the
        // bar at 4, Level3 adds its hinge at index 4.
        AfterBody(world, static_cast<int>(i), id);
    }
}

// The base LevelFrame does nothing, so a level has this pull only if its override calls it, as
// Level2 and Level3 do.
void WeightlessnessGame::PullPlayer(PhysicsWorld& world) {
    for (const Attractor& attractor : attractors) world.PullBodyToward(attractor.shape, playerBlockId, attractor.pull);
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
    // Leaving the screen wins only without an earlier hit: touched in frame 10 and out in frame
    // 50, the block is decided but not cleared.
    if (world.IsBodyOffScreen(playerBlockId)) {
        decided = true;
        if (!playerOut) cleared = true;
    }

    // A win stays a win even if the block is pulled back into something later.
    SoundOutcomeOnce();
    KeepClear();

    if (!decided) ApplyThrust(world, playerBlockId, input);
    // Runs even after the attempt is decided, since Level2 and Level3 use it to drive a cleared
    // block onward.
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

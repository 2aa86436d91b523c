#include "games/weightlessness/WeightlessnessGame.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {

// Body pictures in loading order: the title box, the block, the outer walls, then the stages'.
struct PictureFile {
    WeightlessPicture slot;
    const char* path;
};
constexpr PictureFile kBodyPictureFiles[] = {
    {WP_TITLE, "picture\\game3\\Title.bmp"},
    {WP_PLAYER, "picture\\game3\\プレイヤ.bmp"},
    {WP_OUTER_WALL_HORIZONTAL, "picture\\game3\\外壁よこ.bmp"},
    {WP_OUTER_WALL_VERTICAL, "picture\\game3\\外壁たて.bmp"},
    {WP_TUTORIAL_FLOOR, "picture\\game3\\T\\台.bmp"},
    {WP_TUTORIAL_WALL, "picture\\game3\\T\\壁.bmp"},
    {WP_LEVEL1_CORRIDOR, "picture\\game3\\1\\通路.bmp"},
    {WP_LEVEL1_BAR, "picture\\game3\\1\\壁1.bmp"},
    {WP_LEVEL2_ATTRACTOR1, "picture\\game3\\2\\GP1.bmp"},
    {WP_LEVEL2_ATTRACTOR2, "picture\\game3\\2\\GP2.bmp"},
    {WP_LEVEL2_ATTRACTOR3, "picture\\game3\\2\\GP3.bmp"},
    {WP_LEVEL2_ATTRACTOR4, "picture\\game3\\2\\GP4.bmp"},
    {WP_LEVEL2_ATTRACTOR5, "picture\\game3\\2\\GP5.bmp"},
    {WP_LEVEL3_ATTRACTOR, "picture\\game3\\3\\GP1.bmp"},
    // The second character is a full-width hyphen-minus (U+FF0D), not the long-vowel mark.
    {WP_LEVEL3_BAR, "picture\\game3\\3\\バ\uFF0D.bmp"},
    {WP_LEVEL3_TRAP, "picture\\game3\\3\\トラップ.bmp"},
    {WP_LEVEL3_INNER_WALL, "picture\\game3\\3\\外壁1たて.bmp"},
    {WP_LEVEL4_SUN, "picture\\game3\\4\\Sun.bmp"},
    {WP_LEVEL4_SMALL1, "picture\\game3\\4\\雑魚1.bmp"},
    {WP_LEVEL4_SMALL2, "picture\\game3\\4\\雑魚2.bmp"},
    {WP_LEVEL4_SMALL3, "picture\\game3\\4\\雑魚3.bmp"},
};
static_assert(std::size(kBodyPictureFiles) == WP_COUNT);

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

WeightlessnessGame::WeightlessnessGame() { bodyPictures.fill(-1); }

void WeightlessnessGame::LoadResources() {
    backgroundPicture = LoadImageFile("picture\\game3\\宇宙.jpg");
    panelPicture = LoadImageFile("picture\\得点板.bmp");
    textColor = MakeColor(255, 255, 255);
    // Every screen of the family opens the same paths, so they all drive one playback.
    music.Open("sound\\game3\\lo_044.mp3");
    clearSound.Open("sound\\b_029.mp3");
    outSound.Open("sound\\b_074.mp3");
    for (const PictureFile& file : kBodyPictureFiles) {
        bodyPictures[file.slot] = LoadImageFile(file.path);
    }
}

bool WeightlessnessGame::ApplyThrust(PhysicsWorld& world, int blockId) {
    // Held keys are read now, not from the frame's key sample: the push follows the key.
    bool anyHeld = false;
    for (const Thrust& thrust : kThrusts) {
        if (IsKeyDown(thrust.key)) {
            world.PushBody(blockId, thrust.forceX, thrust.forceY, 0.0f);
            anyHeld = true;
        }
    }
    return anyHeld;
}

void WeightlessnessGame::BuildWithPlayerFirst(PhysicsWorld& world,
                                              std::span<const BodyRecord> layout,
                                              int& bodyCounter, std::vector<CircleShape>* circles) {
    playerBlockId = BuildBody(world, layout.front(), bodyPictures, bodyCounter);
    BuildBodies(world, layout.subspan(1), bodyPictures, bodyCounter, circles);
}

int WeightlessnessGame::UpdateLevel(PhysicsWorld& world, KeyState keys, int& bodyCounter) {
    music.KeepPlaying(1000);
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
    if (cleared) {
        if (!resultSoundPlayed) clearSound.Play();
        resultSoundPlayed = true;
    } else if (playerOut) {
        if (!resultSoundPlayed) outSound.Play();
        resultSoundPlayed = true;
    }

    if (!decided) ApplyThrust(world, playerBlockId);
    LevelFrame(world);

    const int result = keys.Pressed(GK_BACK) ? FORM_WEIGHTLESS_MENU : FORM_STAY;
    if (result == FORM_STAY && !keys.Pressed(GK_ENTER)) return FORM_STAY;

    // Enter retries (the level is rebuilt next frame); BackSpace leaves for the level-select.
    RemoveBodies(world, bodyCounter);
    frameCount = 0;
    built = false;
    resultSoundPlayed = false;
    playerOut = false;
    cleared = false;
    decided = false;
    return result;
}

void WeightlessnessGame::DrawLevel(PhysicsWorld& world) {
    DrawImage(0, 0, backgroundPicture, false);
    world.DrawBodies();
    SetTextSize(25);
    DrawTextFormatted(5, 5, textColor, "BackSpaseキー:メニュー");
    DrawTextFormatted(5, 40, textColor, "Enterキー:リトライ");
    if (!decided) return;
    DrawImage(300, 150, panelPicture, true);
    const int white = MakeColor(255, 255, 255);
    if (cleared) {
        SetTextSize(80);
        DrawTextFormatted(340, 210, white, "くりあ");
    } else if (playerOut) {
        SetTextSize(80);
        DrawTextFormatted(340, 210, white, "あうと");
    }
}

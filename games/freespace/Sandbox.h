#pragma once
// The free sandbox: boxes, balls, cars and yo-yos placed at the cursor, explosions,
// a pull toward the cursor and a gravity switch, on one floor. What each action
// does is its row in SandboxActions.h.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "app/SceneSlots.h"
#include "app/WindowForm.h"
#include "games/freespace/SandboxActions.h"
#include "games/freespace/SceneFile.h"

class Sandbox : public WindowForm {
public:
    Sandbox();
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;
    void LoadResources() override;

    // The rows of sandbox::kActions by name, for the first action and for tests.
    enum Action : int {
        SMALL_BOX, MEDIUM_BOX, LARGE_BOX, SMALL_BALL, MEDIUM_BALL, LARGE_BALL, CAR,
        EXPLOSION, PULL, YOYO, GRAVITY,
        ACTION_COUNT
    };
    enum LaunchDir : int { LAUNCH_NONE, LAUNCH_UP, LAUNCH_RIGHT, LAUNCH_DOWN, LAUNCH_LEFT };

    // Ids in use, the floor's included, at which placing stops.
    static constexpr int kIdLimit = 138;
    static constexpr int kFloorId = 0;
    static constexpr float kExplosionStrength = 30.0f;
    static constexpr int kExplosionReach = 200;
    static constexpr float kPullStrength = -0.5f;
    static constexpr int kPullReach = 700;
    static constexpr float kYoyoMaxForce = 5.0f;
    // Ids a scene may use: the id limit, and the two more a car placed just below it takes.
    static constexpr int kIdCeiling = kIdLimit + 2;
    static constexpr int kUndoSteps = 30;
    static constexpr int kNoticeFrames = 180;  // three seconds

    // The action's name as the board shows it (the gravity switch names what it will do).
    const char* ActionName() const;

    int backgroundPicture = -1;
    int actionBoardPicture = -1;
    int helpBoardPicture = -1;
    // Each action's picture by its row, then the wheel (sandbox::kWheelSlot).
    std::array<int, sandbox::kPictureSlots> pictures{};
    int blastPicture = -1;
    int dummyPicture = -1;
    int floorPicture = -1;
    bool floorPictureLoaded = false;

    bool showHelp = true;
    bool leavingForMainMenu = false;  // this pass's Update chose the main menu
    // The pointer as this pass's Update read it: where things go, and the cursor drawn.
    ClickState pointer;
    int actionIndex = SMALL_BOX;
    int launchDir = LAUNCH_NONE;
    float launchX = 0;
    float launchY = 0;
    int spinTorque = 0;
    bool yoyoHeld = false;
    int yoyoId = -1;  // no yo-yo yet
    bool gravityOff = false;
    bool canPlace = true;
    SoundClip placeSound;
    SoundClip gravitySound;
    SoundClip blastSound;

    const sandbox::Action& CurrentAction() const { return sandbox::kActions[actionIndex]; }

    int nextBodyId = 0;

    // Scenes: the slot the keys save to and load from, the steps undo can take back,
    // and the line the last of them left on the screen.
    int slot = 1;
    std::deque<scene_file::SandboxScene> undoSteps;  // oldest first; pictures as handles
    std::string notice;
    int noticeFrames = 0;
    // The slots' scenes as their files hold them (pictures by name), for the strip.
    std::array<std::optional<scene_file::SandboxScene>, SceneSlots::kCount> slotPreviews;
    int slotStripFrames = 0;

    // What a scene file may name.
    static const scene_file::Vocabulary& SceneNames();
    // The scene as a file holds it.
    std::string SceneText(PhysicsWorld& world) const;
    // Puts a scene file's scene in place of this one; false with *error set (one
    // line) and nothing changed when the text is not a usable scene.
    bool PutSceneText(PhysicsWorld& world, std::string_view text, std::string* error);

private:
    scene_file::SandboxScene TakeScene(PhysicsWorld& world) const;  // pictures as handles
    void PutScene(PhysicsWorld& world, const scene_file::SandboxScene& scene);
    void KeepForUndo(PhysicsWorld& world);
    void Undo(PhysicsWorld& world);
    void SaveToSlot(PhysicsWorld& world);
    void LoadFromSlot(PhysicsWorld& world);
    void TakeOfferedScene(PhysicsWorld& world);
    void ShareAsLink(PhysicsWorld& world);
    void ShowSlots();
    void DrawSlots();
    void HandleSceneKeys(PhysicsWorld& world, const InputRecord& input);
    void Say(std::string line);
    SceneSlots& Slots() { return scenes ? *scenes : ownSlots; }
    int PictureHandle(int name) const;
    int PictureName(int handle) const;

    SceneSlots ownSlots;  // when the game gave none (a screen run on its own)

    void BuildFloor(PhysicsWorld& world);
    void ReadLaunch(const InputRecord& input);
    void Place(PhysicsWorld& world);
    void PushAllFrom(PhysicsWorld& world, float strength, int reach);
    void ToggleGravity(PhysicsWorld& world);
    void TearDown(PhysicsWorld& world, bool keepPanelClosed);
    void DrawControls(PhysicsWorld& world);
    void DrawHelpPanel();
};

// The names the tests and the first action use stand for the rows they name.
static_assert(Sandbox::ACTION_COUNT == sandbox::kActionCount, "one name per row of sandbox::kActions");
static_assert(sandbox::kActions[Sandbox::SMALL_BOX].placement.partCount == 1);
static_assert(sandbox::kActions[Sandbox::CAR].placement.hingeWheels);
static_assert(sandbox::kActions[Sandbox::EXPLOSION].click == sandbox::OnClick::Explode);
static_assert(sandbox::kActions[Sandbox::PULL].hold == sandbox::OnHold::Pull);
static_assert(sandbox::kActions[Sandbox::YOYO].hold == sandbox::OnHold::HoldYoyo);
static_assert(sandbox::kActions[Sandbox::GRAVITY].click == sandbox::OnClick::SwitchGravity);

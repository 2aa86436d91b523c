#pragma once
// The free sandbox: boxes, balls, cars and yo-yos placed at the cursor, explosions,
// a pull toward the cursor and a gravity switch, on one floor. What each action
// does is its row in SandboxActions.h.
#include <array>

#include "app/WindowForm.h"
#include "games/freespace/SandboxActions.h"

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

private:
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

#pragma once
// The free sandbox: boxes, balls, cars and yo-yos placed at the cursor, explosions,
// a pull toward the cursor and a gravity switch, on one floor.
#include <array>

#include "app/WindowForm.h"

class FreeSpase : public WindowForm {
public:
    FreeSpase();
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;
    void LoadResources() override;

    // What the left button does, chosen with the right button.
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
    std::array<int, ACTION_COUNT> actionPictures{};
    int wheelPicture = -1;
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

    static inline int nextBodyId = 0;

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

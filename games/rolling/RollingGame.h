#pragma once
// The rolling game's shared rules: its pictures and sounds, the player's roll
// controls, one attempt at a stage (build, play, decide, retry, leave) and the
// picture drawn over a stage. The six rolling screens derive from it.
#include <span>

#include "games/shared/FamilyGame.h"
#include "games/shared/LevelFile.h"

namespace rolling {

// Index of each body picture in FamilyGame::pictures (the body tables name these).
enum Picture : int {
    PIC_TITLE,
    PIC_RIVAL,
    PIC_PLAYER,
    PIC_T_FLOOR,
    PIC_T_WALL,
    PIC_T_LEDGE,
    PIC_L1_PLATFORM,
    PIC_L1_LEDGE,
    PIC_L2_FLOOR,
    PIC_L2_SHORT_LEDGE,
    PIC_L2_LONG_LEDGE,
    PIC_L2_CEILING,
    PIC_L2_WALL,
    PIC_L2_BLOCK,
    PIC_DUMMY,
    PIC_L3_WALL,
    PIC_L3_STOPPER,
    PIC_L3_AXIS,
    PIC_L3_PLANK,
    PIC_VS_FLOOR,
    PIC_VS_BUMPER,
    PIC_COUNT,
};

// Body records shared by the rolling tables.
constexpr BodyRecord StaticBox(int x, int y, int w, int h, float angle, float restitution,
                               float friction, int picture) {
    return {BodyKind::StaticBox, x, y, w, h, angle, 0.0f, restitution, friction, picture};
}
constexpr BodyRecord DynamicBall(int x, int y, int radius, float density, float restitution,
                                 float friction, int picture) {
    return {BodyKind::DynamicCircle, x, y, radius, 0, 0.0f, density, restitution, friction,
            picture};
}
constexpr int kRollBallRadius = 30;
constexpr BodyRecord PlayerBall(int x, int y, float restitution = 0.3f) {
    return DynamicBall(x, y, kRollBallRadius, 8.0f, restitution, 0.8f, PIC_PLAYER);
}
constexpr BodyRecord RivalBall(int x, int y, float density = 5.0f, float friction = 0.8f) {
    return DynamicBall(x, y, kRollBallRadius, density, 0.3f, friction, PIC_RIVAL);
}

// A stage's bodies in creation order, and where its two balls sit in that order.
struct StageLayout {
    std::span<const BodyRecord> bodies;
    int playerIndex;
    int rivalIndex;
};

// The family's body pictures, with the names level files give them.
std::span<const PictureFile> BodyPictures();
// What a rolling level file may name, and the classes that play them.
const level_file::FamilyNames& LevelNames();

}  // namespace rolling

class RollingGame : public FamilyGame {
public:
    RollingGame();
    // A stage's frame and picture, from the stage's layout and the hooks below.
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;

    // This frame's arrow-key presses on the ball: a held key acts once, every tap acts.
    static void ApplyRollControls(PhysicsWorld& world, int ballId, const InputRecord& input);

    // Pushes of the controls: the same units as the world's PushBody.
    static constexpr float kRollTorque = 2.0f;
    static constexpr float kJumpForce = 30.0f;

    int playerBallId = 0;
    int rivalBallId = 0;

    // A stage from its file: its bodies, the player's ball and the rival among them.
    RollingGame(int formId, const level_file::Level& level);

protected:

    // One frame of an attempt at a stage. The hooks below add a stage's own work.
    int UpdateStage(PhysicsWorld& world, const InputRecord& input,
                    const rolling::StageLayout& layout);
    // The stage picture: background, bodies, the outcome plate and the key help.
    void DrawStage(PhysicsWorld& world) const;
    // Creates the layout's bodies from nextBodyId on and records the balls' ids.
    void BuildLayout(PhysicsWorld& world, const rolling::StageLayout& layout);
    // Id that the body at this place of the last built layout received.
    int LayoutBodyId(int index) const { return layoutFirstId + index; }

    // Joints and the stage's own ids, right after its bodies are created.
    virtual void AfterBuild(PhysicsWorld&) {}
    // Every frame, before the controls.
    virtual void BeforeControls(PhysicsWorld&) {}
    // Every undecided frame, right after the player's controls.
    virtual void AfterControls(PhysicsWorld&) {}

    // Id that the level's body with this role received in the last build.
    int RoleBodyId(const char* role) const { return LayoutBodyId(level.IndexOf(role)); }

    level_file::Level level;

private:
    std::vector<BodyRecord> thisBuild;  // the level's bodies as this attempt built them
    rolling::StageLayout fromFile{};
    int layoutFirstId = 0;
};

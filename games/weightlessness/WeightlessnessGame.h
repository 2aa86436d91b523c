#pragma once
// What the six weightlessness screens share: the pictures and sounds, the block
// the player pushes with the arrow input, and one attempt at a level (build, play
// until the block touches something or leaves the screen, retry, leave).
#include <span>

#include "games/shared/FamilyGame.h"
#include "games/shared/LevelFile.h"

namespace weightless {

// The pictures bodies are drawn with, as indices into FamilyGame::pictures (BodyRecord::picture).
enum Picture : int {
    PIC_PLAYER,
    PIC_OUTER_WALL_HORIZONTAL,
    PIC_OUTER_WALL_VERTICAL,
    PIC_TUTORIAL_FLOOR,
    PIC_TUTORIAL_WALL,
    PIC_LEVEL1_CORRIDOR,
    PIC_LEVEL1_BAR,
    PIC_LEVEL2_ATTRACTOR1,
    PIC_LEVEL2_ATTRACTOR2,
    PIC_LEVEL2_ATTRACTOR3,
    PIC_LEVEL2_ATTRACTOR4,
    PIC_LEVEL2_ATTRACTOR5,
    PIC_LEVEL3_ATTRACTOR,
    PIC_LEVEL3_BAR,
    PIC_LEVEL3_TRAP,
    PIC_LEVEL3_INNER_WALL,
    PIC_LEVEL4_SUN,
    PIC_LEVEL4_SMALL1,
    PIC_LEVEL4_SMALL2,
    PIC_LEVEL4_SMALL3,
    PIC_TITLE,
    PIC_COUNT,
};

// The player's block: it turns steadily from the start (boxes have no angular
// damping), unless a level gives it another start torque.
constexpr float kBlockStartTorque = 1.5f;
constexpr BodyRecord PlayerBlockAt(int x, int y, float startTorque = kBlockStartTorque) {
    return {BodyKind::DynamicBox, x, y, 60, 60, 0, 5.0f, 1.0f, 1.0f, PIC_PLAYER, 0, 0, startTorque};
}

// The family's body pictures, with the names level files give them.
std::span<const PictureFile> BodyPictures();
// What a weightlessness level file may name, and the classes that play them.
const level_file::FamilyNames& LevelNames();

// Short names for the kind column of the layout tables.
constexpr BodyKind SB = BodyKind::StaticBox;
constexpr BodyKind SC = BodyKind::StaticCircle;
constexpr BodyKind DB = BodyKind::DynamicBox;
constexpr BodyKind DC = BodyKind::DynamicCircle;

}  // namespace weightless

class WeightlessnessGame : public FamilyGame {
public:
    WeightlessnessGame();
    // A level's frame and picture, from the level's layout and the hooks below.
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;

    // Pushes the block for one step by each arrow key held right now (diagonals
    // add up, opposite keys cancel); true when at least one arrow key is held.
    bool ApplyThrust(PhysicsWorld& world, int blockId, const InputRecord& input);

    int playerBlockId = 0;

    // A level from its file: its bodies, the player's block among them.
    WeightlessnessGame(int formId, const level_file::Level& level);

protected:

    // One frame of a level's attempt.
    int UpdateLevel(PhysicsWorld& world, const InputRecord& input);
    // The level picture: background, bodies, key help and, once decided, the outcome.
    void DrawLevel(PhysicsWorld& world);

    // Builds the level's bodies in the file's order (the player's id goes to playerBlockId);
    // the attracting balls' shapes, with their pulls, go to attractors.
    virtual void BuildLevel(PhysicsWorld& world);
    // Right after the level's body at this place in the file is built, with its id.
    virtual void AfterBody(PhysicsWorld&, int index, int id) { (void)index, (void)id; }
    // The level's own pulls and pushes, run every frame after the thrust.
    virtual void LevelFrame(PhysicsWorld& world) { (void)world; }

    // A ball of the level that pulls the player, and how hard.
    struct Attractor {
        CircleShape shape;
        float pull;
    };
    std::vector<Attractor> attractors;  // in the file's order
    // Every attracting ball pulls the player's block toward itself.
    void PullPlayer(PhysicsWorld& world);

    level_file::Level level;
};

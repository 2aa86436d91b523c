#pragma once
// What the six weightlessness screens share: the pictures and sounds, the block
// the player pushes with the arrow keys, and one attempt at a level (build, play
// until the block touches something or leaves the screen, retry, leave).
#include <array>
#include <span>

#include "app/WindowForm.h"
#include "physics/BodyBuilder.h"

// The pictures bodies are drawn with, as indices into bodyPictures (BodyRecord::picture).
enum WeightlessPicture : int {
    WP_PLAYER,
    WP_OUTER_WALL_HORIZONTAL,
    WP_OUTER_WALL_VERTICAL,
    WP_TUTORIAL_FLOOR,
    WP_TUTORIAL_WALL,
    WP_LEVEL1_CORRIDOR,
    WP_LEVEL1_BAR,
    WP_LEVEL2_ATTRACTOR1,
    WP_LEVEL2_ATTRACTOR2,
    WP_LEVEL2_ATTRACTOR3,
    WP_LEVEL2_ATTRACTOR4,
    WP_LEVEL2_ATTRACTOR5,
    WP_LEVEL3_ATTRACTOR,
    WP_LEVEL3_BAR,
    WP_LEVEL3_TRAP,
    WP_LEVEL3_INNER_WALL,
    WP_LEVEL4_SUN,
    WP_LEVEL4_SMALL1,
    WP_LEVEL4_SMALL2,
    WP_LEVEL4_SMALL3,
    WP_TITLE,
    WP_COUNT,
};

// The player's block: it turns steadily from the start, and boxes have no angular damping.
constexpr BodyRecord PlayerBlockAt(int x, int y) {
    return {BodyKind::DynamicBox, x, y, 60, 60, 0, 5.0f, 1.0f, 1.0f, WP_PLAYER, 0, 0, 1.5f};
}

class WeightlessnessGame : public WindowForm {
public:
    WeightlessnessGame();
    void LoadResources() override;

    // Pushes the block for one step by each arrow key held right now (diagonals
    // add up, opposite keys cancel); true when at least one arrow key is held.
    bool ApplyThrust(PhysicsWorld& world, int blockId);

    int backgroundPicture = -1;
    int panelPicture = -1;
    bool decided = false;     // the attempt is over; the thrust stops
    bool playerOut = false;   // the block touched another body: lost
    bool cleared = false;     // the block left the screen untouched: won
    int playerBlockId = 0;
    // Handles of the pictures drawn on bodies: the block, the walls, every stage body, the title box.
    std::array<int, WP_COUNT> bodyPictures{};

protected:
    // One frame of a level's attempt; bodyCounter is the level class's own nextBodyId.
    int UpdateLevel(PhysicsWorld& world, KeyState keys, int& bodyCounter);
    // The level picture: background, bodies, key help and, once decided, the outcome.
    void DrawLevel(PhysicsWorld& world);

    // Builds the level's bodies, the player's block first (its id goes to playerBlockId).
    virtual void BuildLevel(PhysicsWorld& world) { (void)world; }
    // The level's own pulls and pushes, run every frame after the thrust.
    virtual void LevelFrame(PhysicsWorld& world) { (void)world; }

    // Builds layout in order; its first record is the player's block.
    void BuildWithPlayerFirst(PhysicsWorld& world, std::span<const BodyRecord> layout,
                              int& bodyCounter, std::vector<CircleShape>* circles = nullptr);
};

/*
 * Picks out the ids of the drifter bodies before the base class builds the level, then pulls them
 * and the player's block toward each attractor on every level frame.
 */
#include "games/weightlessness/WeightlessnessGame_Level4.h"

WeightlessnessGame_Level4::WeightlessnessGame_Level4(int form, const level_file::Level& fileLevel)
    : WeightlessnessGame(form, fileLevel) {}

void WeightlessnessGame_Level4::BuildLevel(PhysicsWorld& world) {
    // Read before the base build; the ids hold only if that build numbers bodies consecutively in
    // file order, so from 10, row 2 is 12.
    const int firstId = nextBodyId;
    smallBodyIds.clear();
    for (std::size_t i = 0; i < level.bodies.size(); ++i) {
        if (level.bodies[i].role == "drifter") smallBodyIds.push_back(firstId + static_cast<int>(i));
    }
    WeightlessnessGame::BuildLevel(world);
}

void WeightlessnessGame_Level4::LevelFrame(PhysicsWorld& world) {
    // The small bodies fall toward the sun whatever the state of the attempt.
    for (const Attractor& sun : attractors) {
        world.PullBodyToward(sun.shape, playerBlockId, sun.pull);
        for (int id : smallBodyIds) world.PullBodyToward(sun.shape, id, sun.pull);
    }
}

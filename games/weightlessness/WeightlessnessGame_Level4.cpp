#include "games/weightlessness/WeightlessnessGame_Level4.h"

#include "kit/Kit.h"

namespace {
using namespace weightless;

constexpr BodyRecord kLayout[] = {
    PlayerBlockAt(800, 500),
    // kind  x    y    w/r   h   angle  dens  rest  fric  picture
    {DB,   800, 100, 100,  60,    0, 5.0f,    1.0f, 1.0f, PIC_LEVEL4_SMALL1},
    {DB,   500,  50,  80,  80,    0, 5.0f,    1.0f, 1.0f, PIC_LEVEL4_SMALL2},
    {DC,   700, 200,  40,   0,    0, 5.0f,    1.0f, 1.0f, PIC_LEVEL4_SMALL3},
    {SC,   200, 560, 350,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL4_SUN},
    {SB,   450,   0, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},  // top
    {SB,   450, 600, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},  // bottom
    {SB,   900, 300,  40, 600,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_VERTICAL},    // right
};
// The small bodies' rows; their angles in the table are replaced by random ones at each build.
constexpr int kFirstSmallRow = 1;

constexpr float kSunPull = 80.0f;

}  // namespace

WeightlessnessGame_Level4::WeightlessnessGame_Level4(int formId) : WeightlessnessGame(formId, kLayout) {}

void WeightlessnessGame_Level4::BuildLevel(PhysicsWorld& world) {
    std::array<BodyRecord, std::size(kLayout)> thisBuild = std::to_array(kLayout);
    const int firstId = nextBodyId;
    for (size_t i = 0; i < smallBodyIds.size(); ++i) {
        // Whole degrees from 0 to 360 inclusive, drawn in body order.
        thisBuild[kFirstSmallRow + i].angleDeg = static_cast<float>(RandomUpTo(360));
        smallBodyIds[i] = firstId + kFirstSmallRow + static_cast<int>(i);
    }
    std::vector<CircleShape> circles;
    BuildWithPlayerFirst(world, thisBuild, &circles);
    sunShape = circles.at(0);
}

void WeightlessnessGame_Level4::LevelFrame(PhysicsWorld& world) {
    // The small bodies fall toward the sun whatever the state of the attempt.
    world.PullBodyToward(sunShape, playerBlockId, kSunPull);
    for (int id : smallBodyIds) world.PullBodyToward(sunShape, id, kSunPull);
}

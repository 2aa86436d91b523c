#include "games/weightlessness/WeightlessnessGame_Level3.h"

namespace {
using namespace weightless;

// The inner wall at x = 600 leaves a gap from y = 230 to y = 370; the right side is open.
// The corner balls overlap the outer walls; static bodies never collide, so that is harmless.
// The block waits in the lower right corner while the bar sweeps past. Turning, it
// needs its diagonal's room from the walls and the bar's end and has a spot about 35
// pixels across to wait in; a block that starts still keeps its flat sides to the
// walls and has about 50, enough for hands that see it a fifth of a second late.
constexpr float kBlockStartTorque = 0.0f;
// A bar that turns slower (start torque 6, was 10) gives a person who sees the block
// late time to reach the corner before the bar does, and longer to climb to the gap.
constexpr float kBarStartTorque = 6.0f;

constexpr BodyRecord kLayout[] = {
    PlayerBlockAt(500, 500, kBlockStartTorque),
    // kind  x    y    w/r   h   angle  dens  rest  fric  picture              force  torque
    {SC,   300, 300,  50,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL3_ATTRACTOR},           // pivot
    {SC,    30,  24,  50,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL3_ATTRACTOR},           // corner
    {SC,    30, 570,  50,   0,    0,    0,    1.0f, 0.0f, PIC_LEVEL3_ATTRACTOR},           // corner
    {DB,   300, 300, 500,  40,    0, 5.0f,    1.0f, 0.0f, PIC_LEVEL3_BAR,       0, 0, kBarStartTorque},
    {DB,   770,  40, 300,  40,    0, 5.0f,    1.0f, 0.0f, PIC_LEVEL3_TRAP,      0, 0, 0.0f},
    {SB,   450,   0, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},      // top
    {SB,   450, 600, 900,  40,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_HORIZONTAL},      // bottom
    {SB,     0, 300,  40, 600,    0,    0,    1.0f, 0.0f, PIC_OUTER_WALL_VERTICAL},        // left
    {SB,   600,  80,  40, 300,    0,    0,    1.0f, 0.0f, PIC_LEVEL3_INNER_WALL},          // inner, upper
    {SB,   600, 520,  40, 300,    0,    0,    1.0f, 0.0f, PIC_LEVEL3_INNER_WALL},          // inner, lower
};
constexpr int kAxisRow = 1;
constexpr int kBarRow = 4;
constexpr int kTrapRow = 5;

// Half of what it was (30): the three balls all pull the waiting block out of its
// corner toward the bar, and holding it against 30 each outran a person's hands.
constexpr float kPullStrength = 15.0f;
// The trap is driven down while the block is right of the inner wall.
constexpr int kTrapWakesRightOfX = 600;
constexpr float kTrapForceY = 1.0f;
// An escaped block is driven on to the right once past the edge.
constexpr int kDriveOffAboveX = 900;
constexpr float kDriveOffForceX = 10.0f;

}  // namespace

WeightlessnessGame_Level3::WeightlessnessGame_Level3(int formId) : WeightlessnessGame(formId, kLayout) {}

void WeightlessnessGame_Level3::BuildLevel(PhysicsWorld& world) {
    const int firstId = nextBodyId;
    attractorShapes.clear();
    BuildWithPlayerFirst(world, layout.first(kBarRow + 1), &attractorShapes);
    axisId = firstId + kAxisRow;
    barId = firstId + kBarRow;
    // A free hinge at the bar's centre: it turns on at the speed its start torque gave it.
    world.AddRevoluteJoint(axisId, barId);
    BuildBodies(world, layout.subspan(kBarRow + 1), pictures, nextBodyId);
    trapId = firstId + kTrapRow;
}

void WeightlessnessGame_Level3::LevelFrame(PhysicsWorld& world) {
    const int blockX = world.GetBodyPosition(playerBlockId).x;
    if (cleared && blockX > kDriveOffAboveX) {
        world.PushBody(playerBlockId, kDriveOffForceX, 0.0f, 0.0f);
    }
    // Whatever the state of the attempt; left of the wall the trap drifts on freely.
    if (blockX > kTrapWakesRightOfX) world.PushBody(trapId, 0.0f, kTrapForceY, 0.0f);
    for (const CircleShape& attractor : attractorShapes) {
        world.PullBodyToward(attractor, playerBlockId, kPullStrength);
    }
}

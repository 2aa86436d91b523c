#include "games/breaker/DemolitionLevels.h"
#include "games/breaker/LayoutTable.h"

namespace {
using namespace breaker;

// Every piece bounces a little; boxes are light and slippery, balls light and grippy.
constexpr float kRestitution = 0.2f;
constexpr float kBoxDensity = 0.5f;
constexpr float kBoxFriction = 0.2f;

constexpr BodyRecord Box(int x, int y, int w, int h, float angle, int picture,
                         float density = kBoxDensity) {
    return {BodyKind::DynamicBox, x, y, w, h, angle, density, kRestitution, kBoxFriction, picture};
}
constexpr BodyRecord Ball(int x, int y) {
    return {BodyKind::DynamicCircle, x, y, 20, 0, 0.0f, 0.3f, kRestitution, 1.0f, PIC_S2_PIECE3};
}

// Everything but the wrecking ball, which comes last.
constexpr auto kLayout = [] {
    LayoutTable<49> table;
    table.Add({BodyKind::StaticBox, 300, 520, 500, 60, 0.0f, 0.0f, kRestitution, 0.8f,
               PIC_S2_BASE});
    table.Add(BallStandAt(800, 450));
    for (int i = 0; i < 5; ++i) table.Add(Box(100 + 100 * i, 400, 30, 160, 0, PIC_S2_PIECE1));
    // Each bay between two pillars: a beam across them, a column of four balls
    // under it, two balls on the upper floor and a block on the beam.
    for (int i = 0; i < 4; ++i) {
        const int bayX = 150 + 100 * i;
        table.Add(Box(bayX, 300, 30, 100, 90, PIC_S2_PIECE2));
        table.Add(Ball(bayX, 430));
        table.Add(Ball(bayX + 1, 400));
        table.Add(Ball(bayX - 1, 370));
        table.Add(Ball(bayX, 330));
        table.Add(Ball(240 + 40 * i, 160));
        table.Add(Ball(240 + 40 * i, 120));
        table.Add(Box(bayX, 250, 60, 60, 0, PIC_S2_PIECE4));
    }
    // The upper floor: a beam with a small post under it, over each inner pillar.
    for (int i = 0; i < 3; ++i) {
        table.Add(Box(200 + 100 * i, 200, 30, 100, 90, PIC_S2_PIECE2));
        table.Add(Box(200 + 100 * i, 250, 30, 30, 0, PIC_S2_PIECE5));
    }
    table.Add(Box(200, 140, 30, 100, 0, PIC_S2_PIECE2));
    table.Add(Box(400, 140, 30, 100, 0, PIC_S2_PIECE2));
    table.Add(Box(300, 80, 30, 240, 90, PIC_S2_PIECE6, 0.7f));
    table.Add(Box(300, 20, 100, 100, 90, PIC_S2_PIECE7, 1.0f));
    return table;
}();
static_assert(kLayout.IsFull());

}  // namespace

namespace breaker {
// The score leaves out the base, the stand and the ball, and follows blocks that fall
// after the board appeared.
constexpr DemolitionLevel kLevel2{kLayout.records, WreckingBallAt(750, 220), {3, false}};
}  // namespace breaker

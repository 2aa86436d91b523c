#include "games/breaker/DemolitionLevels.h"
#include "games/breaker/LayoutTable.h"

namespace {
using namespace breaker;

struct PyramidRow {
    int y, firstX, lastX;
};
// From the top down; every width is used by two rows.
constexpr PyramidRow kRows[] = {
    {120, 180, 340}, {160, 180, 340}, {200, 160, 360}, {240, 160, 360}, {280, 140, 380},
    {320, 140, 380}, {360, 120, 400}, {400, 120, 400}, {440, 100, 420}, {480, 100, 420},
};
constexpr int kBlockSpacing = 40;

// The thrown ball rides over the lowest rows and the pyramid's top falls back down, so
// the heap left on the base only goes if it can slide off: the base is a slick slab
// just inside the pyramid's foot (the outer blocks overhang it by 10 pixels, their
// centres well on it). The blocks stay grippy, so the heap moves in lumps instead of
// spreading like sand, which with slick blocks could go on without end.
constexpr int kBaseLeft = 90, kBaseRight = 430;
constexpr float kBaseFriction = 0.02f;

// Everything but the wrecking ball, which comes last.
constexpr auto kLayout = [] {
    LayoutTable<72> table;
    table.Add({BodyKind::StaticBox, (kBaseLeft + kBaseRight) / 2, 530, kBaseRight - kBaseLeft, 60,
               0.1f, 0.0f, 0.1f, kBaseFriction, PIC_S1_BASE});
    table.Add(BallStandAt(750, 530));
    for (const PyramidRow& row : kRows) {
        for (int x = row.firstX; x <= row.lastX; x += kBlockSpacing) {
            table.Add({BodyKind::DynamicBox, x, row.y, 40, 40, 0.0f, 0.5f, 0.1f, 0.93f,
                       PIC_S1_BLOCK});
        }
    }
    return table;
}();
static_assert(kLayout.IsFull());

}  // namespace

namespace breaker {
// The score leaves out the base, the stand and the ball, and keeps the first settled
// frame's figure whatever falls later.
constexpr DemolitionLevel kLevel1{kLayout.records, WreckingBallAt(700, 300), {3, true}};
}  // namespace breaker

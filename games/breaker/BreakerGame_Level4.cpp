#include "games/breaker/BreakerGame_Level4.h"

#include "games/breaker/LayoutTable.h"
#include "kit/Kit.h"

namespace {
using namespace breaker;

constexpr auto kBricks = [] {
    LayoutTable<14> table;
    // Column by column, each column from the top down.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            table.Add({BodyKind::DynamicBox, 300 + 40 * i, 200 + 40 * j, 40, 40, 0.0f, 0.4f, 0.1f,
                       0.5f, PIC_S4_BRICK});
        }
    }
    table.Add({BodyKind::StaticBox, 370, 350, 200, 60, 0.1f, 0.0f, 0.2f, 0.3f, PIC_S4_BASE});
    table.Add({BodyKind::StaticBox, 370, 100, 100, 40, 0.0f, 0.0f, 0.2f, 0.3f, PIC_S4_WALL});
    return table;
}();
static_assert(kBricks.IsFull());

// Where each rubber plate may land: its centre is (x, y) plus up to the spans.
struct PlateArea {
    int x, xSpan, y, ySpan;
};
// The plate in front of the stand stays above the ball's way up (centre no lower than
// 320): lower down it sent every throw back for some arrangements, so a lob just over
// the bricks can get through whatever the arrangement.
constexpr PlateArea kPlateAreas[] = {
    {50, 200, 50, 300},
    {470, 200, 50, 200},
    {650, 200, 200, 120},
    {50, 200, 350, 200},
};
constexpr int kMaxPlateAngle = 180;

BodyRecord RandomRubberPlate(const PlateArea& area) {
    // Drawn in this order (angle, then y, then x) so that a seed gives one arrangement.
    const int angle = RandomUpTo(kMaxPlateAngle);
    const int y = area.y + RandomUpTo(area.ySpan);
    const int x = area.x + RandomUpTo(area.xSpan);
    return {BodyKind::StaticBox, x, y, 100, 40, static_cast<float>(angle), 0.0f, 0.9f, 0.3f,
            PIC_RUBBER_SMALL};
}

// The table holds the bricks, their base and the wall; each build adds the plates and the stand.
// The score leaves out the seven static bodies and the ball, and follows blocks that
// fall after the board appeared.
constexpr DemolitionLevel kLevel{kBricks.records, WreckingBallAt(800, 500), {8, false}};
}  // namespace

BreakerGame_Level4::BreakerGame_Level4(int formId) : BreakerGame(formId, kLevel) {}

std::span<const BodyRecord> BreakerGame_Level4::SceneToBuild() {
    scene.assign(kBricks.records.begin(), kBricks.records.end());
    // A new arrangement at every build, retries included.
    for (const PlateArea& area : kPlateAreas) scene.push_back(RandomRubberPlate(area));
    scene.push_back(BallStandAt(800, 550));
    return scene;
}

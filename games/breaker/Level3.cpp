#include "games/breaker/DemolitionLevels.h"
#include "games/breaker/LayoutTable.h"

namespace {
using namespace breaker;

// The structure's pieces are light and slippery; the rubber plates are very bouncy.
constexpr float kPieceDensity = 0.4f;
constexpr float kPieceRestitution = 0.2f;
constexpr float kPieceFriction = 0.2f;
constexpr float kRubberRestitution = 0.9f;
constexpr float kRubberFriction = 0.3f;

constexpr BodyRecord Block(int x, int y) {
    return {BodyKind::DynamicBox, x, y, 40, 40, 0.0f, kPieceDensity, kPieceRestitution,
            kPieceFriction, PIC_S3_PIECE1};
}
constexpr BodyRecord RubberPlate(int x, int y, int w, float angle, int picture) {
    return {BodyKind::StaticBox, x, y, w, 40, angle, 0.0f, kRubberRestitution, kRubberFriction,
            picture};
}
// The lower stack leaves a hollow for the ball that carries the plank.
constexpr bool IsHollow(int column, int row) {
    return (column == 3 || column == 4) && (row == 0 || row == 1);
}

// The base is just as wide as the stacks and nearly slick: a ball lobbed over the plate
// brings the stacks down onto it, and the pieces must still slide off its ends rather
// than stay on a ledge beside them. The lower stack's two bottom rows are the last to
// go; on a grippier base they stayed put after two good lobs in three.
constexpr int kBaseX = 240, kBaseWidth = 320;
constexpr float kBaseFriction = 0.05f;

// Everything but the wrecking ball, which comes last.
constexpr auto kLayout = [] {
    LayoutTable<67> table;
    table.Add({BodyKind::StaticBox, kBaseX, 520, kBaseWidth, 60, 0.0f, 0.0f, 0.2f, kBaseFriction,
               PIC_S3_BASE});
    table.Add(BallStandAt(850, 450));
    table.Add(RubberPlate(600, 50, 400, 10, PIC_S3_RUBBER_EXTRA_LARGE));
    table.Add(RubberPlate(620, 400, 300, 90, PIC_S3_RUBBER_LARGE));
    table.Add(RubberPlate(0, 330, 100, 90, PIC_RUBBER_SMALL));
    table.Add({BodyKind::DynamicCircle, 240, 350, 30, 0, 0.0f, kPieceDensity, kPieceRestitution,
               kPieceFriction, PIC_S3_PIECE2});
    table.Add({BodyKind::DynamicBox, 240, 310, 320, 40, 0.0f, kPieceDensity, kPieceRestitution,
               kPieceFriction, PIC_S3_PIECE3});
    // Both stacks column by column, each column from the top down.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 4; ++j) table.Add(Block(100 + 40 * i, 150 + 40 * j));
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (!IsHollow(i, j)) table.Add(Block(100 + 40 * i, 350 + 40 * j));
        }
    }
    return table;
}();
static_assert(kLayout.IsFull());

}  // namespace

namespace breaker {
// The score leaves out the five static bodies and the ball, and follows blocks that
// fall after the board appeared.
constexpr DemolitionLevel kLevel3{kLayout.records, WreckingBallAt(800, 300), {6, false}};
}  // namespace breaker

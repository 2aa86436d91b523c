#include "games/weightlessness/WeightlessLevels.h"

namespace {
using namespace weightless;

// The corridor is open between y = 240 and y = 360: 120 pixels for the turning 60-pixel block.
constexpr BodyRecord kBodies[] = {
    PlayerBlockAt(200, 200),
    // kind  x    y    w    h    angle  dens  rest  fric  picture
    {SB,   650, 220, 500,  40,    0,    0,    1.0f, 0.0f, PIC_LEVEL1_CORRIDOR},  // upper corridor wall
    {SB,   650, 380, 500,  40,    0,    0,    1.0f, 0.0f, PIC_LEVEL1_CORRIDOR},  // lower corridor wall
    {SB,   200, 100, 200,  40,    0,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,   200, 500, 200,  40,    0,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,   350, 150, 200,  40,   45,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,   350, 450, 200,  40,  -45,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,     0, 300, 200,  40,   90,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,    60, 150, 200,  40,  -30,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
    {SB,    60, 450, 200,  40,   30,    0,    1.0f, 0.0f, PIC_LEVEL1_BAR},
};

}  // namespace

namespace weightless {
constexpr std::span<const BodyRecord> kLevel1{kBodies};
}  // namespace weightless

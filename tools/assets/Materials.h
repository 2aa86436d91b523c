#pragma once
// Surfaces shared by many body pictures. Each fills the whole canvas (the
// body's exact size) and follows the canvas's long side where it has a grain.
#include "tools/assets/Canvas.h"

namespace palette {
constexpr Rgb kConcrete = Rgb255(168, 166, 158);
constexpr Rgb kBrick = Rgb255(178, 74, 52);
constexpr Rgb kPine = Rgb255(214, 168, 104);
constexpr Rgb kOak = Rgb255(160, 108, 60);
constexpr Rgb kRubber = Rgb255(62, 70, 64);
constexpr Rgb kSteel = Rgb255(140, 150, 162);
constexpr Rgb kEarth = Rgb255(150, 100, 60);
constexpr Rgb kGrass = Rgb255(96, 178, 64);
// Pale sand: ledges that black help text is written over.
constexpr Rgb kSand = Rgb255(242, 230, 200);
constexpr Rgb kHazardYellow = Rgb255(246, 200, 40);
constexpr Rgb kHazardBlack = Rgb255(40, 40, 40);
constexpr Rgb kOutline = Rgb255(40, 36, 40);
}  // namespace palette

void PaintConcrete(Canvas& c, Rgb tint = palette::kConcrete);
void PaintBricks(Canvas& c, Rgb brick = palette::kBrick, int rowsHint = 0);
void PaintWood(Canvas& c, Rgb wood = palette::kPine);
void PaintRubber(Canvas& c, Rgb rubber = palette::kRubber);
void PaintMetal(Canvas& c, Rgb metal = palette::kSteel);
void PaintHazard(Canvas& c, Rgb a = palette::kHazardYellow, Rgb b = palette::kHazardBlack);
// Earth with a strip of grass along the top (turned with the body).
void PaintGrassLedge(Canvas& c, Rgb soil = palette::kEarth);
// A ball filling the canvas, see-through outside the circle.
void PaintBall(Canvas& c, Rgb base);
// The rolling game's two balls and their faces, (´･ω･`) and (-ω-), drawn on a light
// patch across a ball of radius r centred on (cx, cy). The player's patch stays a clear
// blue, so that the ball still reads as the blue one from afar.
enum class BallFace { Glum, Sleepy };
constexpr Rgb kPlayerBlue = Rgb255(60, 120, 230);
constexpr Rgb kRivalOrange = Rgb255(250, 150, 40);
void PaintBallFace(cairo_t* cr, double cx, double cy, double r, BallFace face);

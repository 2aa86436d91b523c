// The demolition game: an evening building site, the wrecking ball and what it knocks down.
#include <cmath>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Words.h"

namespace paint {

// Draws the scenery, title board, ball, stand and blocks of the demolition game with cairo, each
// painter working on the canvas it is given. Painters layer from back to front, so a later shape
// hides what lies beneath it and the order of the steps is part of the picture. Colour and line
// width stay set on the cairo context between calls, which is why a step sets them again when it
// needs others. The background and the title use fixed coordinates that suit their table sizes,
// while the blocks mostly measure from the canvas, so one painter can serve several sizes.
void DemolitionBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    // Evening sky: dark at the top where the white key help is written.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 480);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.10, 0.12, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.26, 0.22, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0.8, 0.70, 0.38, 0.36);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.58, 0.32);
    cairo_set_source(cr, sky);
    // Paints the full canvas although the gradient ends at y 480. Below that the last colour
    // simply continues, until the ground covers it.
    cairo_paint(cr);
    // Drops only this function's reference; the context keeps its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(sky);
    Speckle(cr, 0, 0, 900, 200, 60, 11, {1, 1, 0.9}, 0.7, 1.0);
    // A low sun behind the city.
    cairo_arc(cr, 640, 470, 70, 0, 2 * M_PI);
    // The disc spans y 400 to 540. The ground, painted later from y 480 down, hides its lower 60
    // pixels and so makes the horizon.
    SetColor(cr, Rgb255(255, 200, 110), 0.8);
    cairo_fill(cr);
    // City silhouettes with a few lit windows.
    Dice dice(21);
    for (double x = -10; x < 900; x += dice.Range(40, 80)) {
        // Width and step are rolled separately, so buildings may overlap or leave sky between
        // them: a width of 90 with a step of 40 overlaps by 50, a width of 40 with a step of 80
        // leaves a gap of 40.
        const double w = dice.Range(40, 90), h = dice.Range(60, 200);
        SetColor(cr, Rgb255(52, 44, 70));
        cairo_rectangle(cr, x, 480 - h, w, h);
        cairo_fill(cr);
        SetColor(cr, Rgb255(255, 220, 130), 0.7);
        // The limits keep windows inside the wall. A building 60 high gets rows at y 430, 448 and
        // 466, and the last ends at 474, above the ground line.
        for (double wy = 480 - h + 10; wy < 470; wy += 18)
            for (double wx = x + 6; wx < x + w - 8; wx += 14)
                if (dice.Next() < 0.25) cairo_rectangle(cr, wx, wy, 6, 8);
        cairo_fill(cr);
    }
    // A tower crane on the right.
    SetColor(cr, Rgb255(38, 32, 50));
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 835, 120, 14, 360);
    cairo_stroke(cr);
    // Eighteen braces, from y 120 to 460, the last ending at the mast's foot at y 480. They stay
    // in the path with the jib lines until the one stroke below.
    for (double y = 120; y < 480; y += 20) {
        cairo_move_to(cr, 835, y);
        cairo_line_to(cr, 849, y + 20);
    }
    cairo_move_to(cr, 600, 120);
    cairo_line_to(cr, 900, 120);
    cairo_move_to(cr, 700, 120);
    cairo_line_to(cr, 842, 80);
    cairo_line_to(cr, 900, 120);
    cairo_move_to(cr, 640, 120);
    cairo_line_to(cr, 640, 200);
    cairo_stroke(cr);
    // Dark ground, under the white text at the bottom left.
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 480, 0, 600);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.30, 0.25, 0.22);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.16, 0.13, 0.12);
    cairo_rectangle(cr, 0, 480, 900, 120);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    Speckle(cr, 0, 482, 900, 118, 500, 23, Rgb255(90, 80, 70), 0.6, 1.5);
    // Barrier fence along the horizon.
    for (double x = 0; x < 900; x += 60) {
        // Boards 40 wide every 60 leave gaps of 20, and their lower edge meets the ground at y
        // 480.
        SetColor(cr, Rgb255(230, 190, 60), 0.55);
        cairo_rectangle(cr, x, 472, 40, 8);
        cairo_fill(cr);
    }
}

void DemolitionTitle(Canvas& c) {
    cairo_t* cr = c.cr;
    // A building-site sign: hazard-striped frame round a yellow board.
    PaintHazard(c);
    // The inset of 18 leaves the hazard stripes visible as a frame, so this box must come after
    // them.
    ShadedBox(cr, 18, 18, c.width - 36, c.height - 36, Rgb255(255, 226, 110), 10, 3);
    // The name on the left, the wrecking ball hanging clear of it on the right.
    TextStyle big;
    big.pixelSize = 72;
    big.color = Rgb255(200, 50, 30);
    big.outlineWidth = 4;
    big.outlineColor = {1, 1, 1};
    DrawTextFitted(cr, Say("解体屋さん"), 232, 100, 380, big);
    big.pixelSize = 64;
    // Only size and colour change here; the second line keeps the white outline set for the first.
    big.color = Rgb255(50, 50, 60);
    DrawTextFitted(cr, Say("げえむ"), 200, 205, 340, big);
    SetColor(cr, Rgb255(60, 60, 60));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 448, 20);
    cairo_line_to(cr, 436, 172);
    cairo_stroke(cr);
    // Drawn after the cable so that it covers the cable's end, which lies just inside the ball's
    // top edge.
    ShadedBall(cr, 434, 205, 34, Rgb255(70, 74, 82), 3);
}

void WreckingBall(Canvas& c) {
    cairo_t* cr = c.cr;
    // Taken from the width alone, so the canvas must be square.
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(78, 82, 92), 2.5);
    // Rivet ring and a lifting lug, so the spin shows.
    SetColor(cr, Rgb255(40, 42, 50), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, r, r, r * 0.7, 0.3, M_PI - 0.3);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Spreads five rivets evenly from 0.5 to pi - 0.5 radians. Cairo's y axis points down, so
        // these angles lie on the lower half.
        const double a = 0.5 + i * (M_PI - 1.0) / 4;
        cairo_arc(cr, r + r * 0.7 * std::cos(a), r + r * 0.7 * std::sin(a), 2, 0, 2 * M_PI);
        SetColor(cr, Rgb255(150, 155, 165));
        // Filling also empties the path; otherwise the next arc would be joined to this rivet by a
        // line.
        cairo_fill(cr);
    }
    cairo_arc(cr, r, 9, 6, 0, 2 * M_PI);
    SetColor(cr, Rgb255(40, 42, 50));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Strong highlight: it is polished iron.
    cairo_arc(cr, r * 0.68, r * 0.62, r * 0.16, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
}

void WreckingBallStand(Canvas& c) {
    cairo_t* cr = c.cr;
    // A solid steel plinth (it fills its whole body): top plate, a hazard band, a base plate.
    ShadedBox(cr, 0, 0, c.width, c.height, Shade(palette::kSteel, 0.75), 0, 2);
    ShadedBox(cr, 0, 0, c.width, 16, palette::kSteel, 0, 2);
    cairo_save(cr);
    cairo_rectangle(cr, 6, 22, c.width - 12, 16);
    // The stripes overshoot the band at both ends, and the clip trims them.
    cairo_clip(cr);
    SetColor(cr, palette::kHazardYellow);
    cairo_paint(cr);
    SetColor(cr, palette::kHazardBlack);
    for (double x = -10; x < c.width; x += 16) {
        // Each stripe is 8 wide in a step of 16 and shifts 16 over a height of 16, giving equal
        // black and yellow at 45 degrees.
        cairo_move_to(cr, x, 38);
        cairo_line_to(cr, x + 8, 38);
        cairo_line_to(cr, x + 24, 22);
        cairo_line_to(cr, x + 16, 22);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Lifts the clip before the outline and base plate. The outline's outer half and the whole
    // plate lie outside the band and would be cut away.
    cairo_restore(cr);
    cairo_rectangle(cr, 6, 22, c.width - 12, 16);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ShadedBox(cr, 0, c.height - 12, c.width, 12, Shade(palette::kSteel, 0.9), 0, 1.5);
    for (double x : {10.0, c.width - 10.0}) {
        cairo_arc(cr, x, c.height - 6, 2.5, 0, 2 * M_PI);
        SetColor(cr, Shade(palette::kSteel, 0.45));
        cairo_fill(cr);
    }
}

void Concrete(Canvas& c) { PaintConcrete(c); }
// The table needs functions that take a canvas alone, so wrappers like this one fix the extra
// colour argument.
void DarkConcrete(Canvas& c) { PaintConcrete(c, Rgb255(128, 128, 126)); }
void RedBricks(Canvas& c) { PaintBricks(c); }

void SandstoneBlock(Canvas& c) {
    const Rgb sand = Rgb255(226, 190, 120);
    ShadedBox(c.cr, 0, 0, c.width, c.height, sand, 0, 2);
    Speckle(c.cr, 3, 3, c.width - 6, c.height - 6, 40, 31, Shade(sand, 0.7), 0.6, 1.0);
    RoundedRectPath(c.cr, 5, 5, c.width - 10, c.height - 10, 2);
    SetColor(c.cr, Shade(sand, 1.3), 0.7);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
}

void MarblePillar(Canvas& c) {
    cairo_t* cr = c.cr;
    const Rgb marble = Rgb255(232, 228, 220);
    ShadedBox(cr, 0, 0, c.width, c.height, marble, 0, 2);
    // Fluting along the shaft, capital and base wider.
    SetColor(cr, Shade(marble, 0.7));
    cairo_set_line_width(cr, 1.2);
    // At a width of 30 this gives flutes at x 9, 15 and 21, centred on the shaft.
    for (double x = 9; x < c.width - 6; x += 6) {
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x, c.height - 14);
    }
    cairo_stroke(cr);
    // Capital and base are 12 high and the flutes stop 14 from each end, so 2 pixels of plain
    // shaft remain between.
    ShadedBox(cr, 0, 0, c.width, 12, Shade(marble, 0.95), 0, 1.5);
    ShadedBox(cr, 0, c.height - 12, c.width, 12, Shade(marble, 0.95), 0, 1.5);
}

void PineBeam(Canvas& c) { PaintWood(c, palette::kPine); }
void OakBeam(Canvas& c) { PaintWood(c, palette::kOak); }

void GlassMarble(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(90, 170, 230), 1.5);
    // A coloured swirl inside.
    SetColor(cr, Rgb255(250, 240, 120), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, r, r, r * 0.45, 0.2, 2.6);
    cairo_stroke(cr);
    SetColor(cr, Rgb255(240, 90, 90), 0.7);
    // Both arcs sweep 2.4 radians, leaving a gap between the two colours at each end.
    cairo_arc(cr, r, r, r * 0.45, 3.3, 5.7);
    cairo_stroke(cr);
}

void WoodenCrate(Canvas& c) {
    cairo_t* cr = c.cr;
    // Boards scale with the crate: 5.6 wide at 40 pixels, 14 at 100. The minimum of 5 takes over
    // below about 36.
    const double w = c.width, h = c.height, board = std::max(5.0, w * 0.14);
    PaintWood(c, palette::kPine);
    // Frame boards and a diagonal brace.
    SetColor(cr, Shade(palette::kPine, 0.75));
    cairo_set_line_width(cr, board);
    // A stroke is centred on its path, so an inset of half a board makes the frame reach exactly
    // from the edge to one board inward.
    cairo_rectangle(cr, board / 2, board / 2, w - board, h - board);
    cairo_stroke(cr);
    cairo_move_to(cr, board, h - board);
    cairo_line_to(cr, w - board, board);
    cairo_stroke(cr);
    SetColor(cr, Shade(palette::kPine, 0.4));
    cairo_set_line_width(cr, 1.5);
    // Drawn after the brace so the inner outline stays visible across the brace's ends.
    cairo_rectangle(cr, board, board, w - 2 * board, h - 2 * board);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
}

void SteelCrate(Canvas& c) {
    PaintMetal(c, Rgb255(120, 132, 150));
    cairo_t* cr = c.cr;
    SetColor(cr, Rgb255(70, 80, 96));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 12, 12);
    cairo_line_to(cr, c.width - 12, c.height - 12);
    cairo_move_to(cr, c.width - 12, 12);
    cairo_line_to(cr, 12, c.height - 12);
    cairo_stroke(cr);
    TextStyle style;
    style.pixelSize = 40;
    style.color = Rgb255(250, 210, 60);
    style.outlineWidth = 2;
    style.outlineColor = Rgb255(40, 40, 50);
    // The character goes over the crossed bars, with 8 pixels to spare on either side in its width
    // limit.
    DrawTextFitted(cr, Say("重"), c.width / 2.0, c.height / 2.0, c.width - 16, style);
}

void TealBlock(Canvas& c) {
    ShadedBox(c.cr, 0, 0, c.width, c.height, Rgb255(60, 170, 170), 0, 2);
    RoundedRectPath(c.cr, 6, 6, c.width - 12, c.height - 12, 3);
    SetColor(c.cr, {1, 1, 1}, 0.3);
    cairo_fill(c.cr);
}

void RedRubberBall(Canvas& c) {
    const double r = c.width / 2.0;
    ShadedBall(c.cr, r, r, r, Rgb255(210, 60, 60), 2);
    SetColor(c.cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(c.cr, 2);
    // The ring is centred at 0.55 of the radius, 16.5 pixels out on the 60-pixel ball.
    cairo_arc(c.cr, r, r, r * 0.55, 0, 2 * M_PI);
    cairo_stroke(c.cr);
}

void RubberPlate(Canvas& c) { PaintRubber(c); }

}  // namespace paint

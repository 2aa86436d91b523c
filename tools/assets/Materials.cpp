/*
 * Paints the surfaces of rectangular bodies, and balls with their faces, straight into a cairo
 * context. A rectangular surface is built in layers, base first, then texture, with Frame last so
 * that nothing covers the edge. Where a texture has a direction, the code works in lengths along
 * and across the body and swaps x and y for upright canvases. Seeds for the random detail come
 * from the canvas size and a colour, not from a clock or a shared counter.
 */
#include "tools/assets/Materials.h"

#include <algorithm>
#include <cmath>

namespace {

// The outline every body shares: drawn last, on the picture's own edge. Square, like
// the body: a rounded corner would leave a see-through notch that still collides.
void Frame(Canvas& c, Rgb base, double width = 2) {
    // Cairo centres a stroke on its path, so the path is inset by half the width to keep the whole
    // line on the canvas. With width 2 the ink covers exactly the outer 2 units.
    cairo_rectangle(c.cr, width / 2, width / 2, c.width - width, c.height - width);
    SetColor(c.cr, Shade(base, 0.4));
    cairo_set_line_width(c.cr, width);
    cairo_stroke(c.cr);
}

std::uint32_t SeedOf(const Canvas& c, Rgb base) {
    // Width and height have different factors, so a 100 by 40 body and a 40 by 100 one get
    // different seeds. Of the colour only red counts: tints that differ just in green or blue
    // share a seed at equal size.
    return static_cast<std::uint32_t>(c.width * 7919 + c.height * 104729 + base.r * 255 * 31);
}

}  // namespace

void PaintConcrete(Canvas& c, Rgb tint) {
    cairo_t* cr = c.cr;
    ShadedBox(cr, 0, 0, c.width, c.height, tint, 0, 0);
    // The amount grows with the area: a 100 by 40 canvas passes 66 for this dark grit and 33 for
    // the light grit below.
    Speckle(cr, 2, 2, c.width - 4, c.height - 4, c.width * c.height / 60, SeedOf(c, tint), Shade(tint, 0.6),
            0.45, 1.0);
    // The shifted seed keeps the light grit from repeating the dark pass.
    Speckle(cr, 2, 2, c.width - 4, c.height - 4, c.width * c.height / 120, SeedOf(c, tint) + 1,
            Shade(tint, 1.4), 0.5, 0.9);
    // Form-work seams every so often along the long side.
    const bool wide = c.width >= c.height;
    const int length = wide ? c.width : c.height;
    // Whole-number division: under 200 there is one piece and no seam. A length of 350 gives three
    // pieces, with seams at 117.5 and 233.5; the half puts each line on a pixel centre.
    const int pieces = std::max(1, length / 100);
    SetColor(cr, Shade(tint, 0.65), 0.8);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < pieces; ++i) {
        const double at = std::round(length * i / static_cast<double>(pieces)) + 0.5;
        if (wide) {
            cairo_move_to(cr, at, 0);
            cairo_line_to(cr, at, c.height);
        } else {
            cairo_move_to(cr, 0, at);
            cairo_line_to(cr, c.width, at);
        }
    }
    cairo_stroke(cr);
    // Light top lip.
    SetColor(cr, Shade(tint, 1.35), 0.8);
    // The lip follows the long side: the top of a lying body, the left of an upright one. It is 3
    // thick on a body 20 across, 4 at most, and vanishes below 6.
    if (wide)
        cairo_rectangle(cr, 2, 2, c.width - 4, std::min(4, c.height / 6));
    else
        cairo_rectangle(cr, 2, 2, std::min(4, c.width / 6), c.height - 4);
    cairo_fill(cr);
    Frame(c, tint);
}

void PaintBricks(Canvas& c, Rgb brick, int rowsHint) {
    cairo_t* cr = c.cr;
    const Rgb mortar = Rgb255(214, 204, 186);
    SetColor(cr, mortar);
    cairo_paint(cr);
    const bool wide = c.width >= c.height;
    // Courses run across the body's short side when it stands upright.
    const int across = wide ? c.height : c.width;
    const int along = wide ? c.width : c.height;
    // A positive hint wins; otherwise a course is about 13 units thick, with two courses at least.
    // A body 40 across gets three courses of 13.3 and bricks 26.7 long; one 10 across gets two of
    // 5, with bricks held at 16.
    const int rows = rowsHint > 0 ? rowsHint : std::max(2, static_cast<int>(std::lround(across / 13.0)));
    const double rowH = static_cast<double>(across) / rows;
    const double brickLen = std::max(rowH * 2.0, 16.0);
    Dice dice(SeedOf(c, brick));
    for (int r = 0; r < rows; ++r) {
        // Odd courses start half a brick before the edge, so that joints don't line up from course
        // to course.
        const double offset = (r % 2) ? -brickLen / 2 : 0;
        for (double s = offset; s < along; s += brickLen) {
            // Bricks are cut off at the body's ends, and the 1 unit taken from each side leaves
            // joints 2 wide between neighbours.
            const double a0 = std::max(0.0, s) + 1, a1 = std::min<double>(along, s + brickLen) - 1;
            const double b0 = r * rowH + 1, b1 = (r + 1) * rowH - 1;
            // A cut piece 3 long would keep only 1 after its joints, so it stays mortar.
            if (a1 - a0 < 2) continue;
            const Rgb tone = Shade(brick, 0.85 + 0.3 * dice.Next());
            if (wide)
                ShadedBox(cr, a0, b0, a1 - a0, b1 - b0, tone, 1.5, 0);
            else
                ShadedBox(cr, b0, a0, b1 - b0, a1 - a0, tone, 1.5, 0);
        }
    }
    Speckle(cr, 0, 0, c.width, c.height, c.width * c.height / 40, SeedOf(c, brick) + 3, Shade(brick, 0.5), 0.3,
            0.8);
    Frame(c, brick);
}

void PaintWood(Canvas& c, Rgb wood) {
    cairo_t* cr = c.cr;
    ShadedBox(cr, 0, 0, c.width, c.height, wood, 0, 0);
    const bool wide = c.width >= c.height;
    const int along = wide ? c.width : c.height;
    const int across = wide ? c.height : c.width;
    Dice dice(SeedOf(c, wood));
    // Grain: gently wavy lines along the long side.
    cairo_set_line_width(cr, 1.0);
    const int lines = std::max(2, across / 5);
    for (int i = 0; i < lines; ++i) {
        // The half centres each line in its share of the width: 40 across gives eight lines, at
        // 2.5, 7.5 and so on before the random shift.
        const double base = (i + 0.5) * across / lines + dice.Range(-1, 1);
        // Separate declarators fix the order of the rolls; as arguments of one call their order
        // would be up to the compiler. An added roll also shifts the later lines and the knots.
        const double amp = dice.Range(0.5, 2.0), phase = dice.Range(0, 6.28), freq = dice.Range(0.01, 0.03);
        SetColor(cr, Shade(wood, 0.62), 0.55);
        for (int s = 0; s <= along; s += 4) {
            const double v = base + amp * std::sin(phase + s * freq);
            if (wide)
                s == 0 ? cairo_move_to(cr, s, v) : cairo_line_to(cr, s, v);
            else
                s == 0 ? cairo_move_to(cr, v, s) : cairo_line_to(cr, v, s);
        }
        cairo_stroke(cr);
    }
    // A knot or two on longer planks.
    for (int k = 0; k < along / 120; ++k) {
        // One knot per full 120 units of length: none at 100, two at 250. The ranges keep their
        // centres off the edges.
        const double a = dice.Range(0.15, 0.85) * along, b = dice.Range(0.3, 0.7) * across;
        const double rx = std::min(6.0, across * 0.2);
        cairo_save(cr);
        if (wide)
            cairo_translate(cr, a, b);
        else
            cairo_translate(cr, b, a);
        cairo_scale(cr, wide ? 1.6 : 1.0, wide ? 1.0 : 1.6);
        cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
        // The path keeps its stretched shape after the restore, while the pen goes back to an even
        // width. Stroking before it would thicken the oval unevenly.
        cairo_restore(cr);
        SetColor(cr, Shade(wood, 0.5), 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Nail heads near the ends.
    if (along >= 60) {
        SetColor(cr, Rgb255(90, 90, 96));
        for (double end : {6.0, along - 6.0}) {
            for (double side : {0.3, 0.7}) {
                // Under 20 across there is room for only one nail per end, on the centre line. At
                // 40 across there are two, at 12 and 28.
                if (across < 20 && side > 0.5) continue;
                const double cross = across < 20 ? across * 0.5 : across * side;
                // Without a new sub-path cairo would join each arc to the one before, and the
                // single fill below would cover the area between them.
                cairo_new_sub_path(cr);
                if (wide)
                    cairo_arc(cr, end, cross, 1.5, 0, 2 * M_PI);
                else
                    cairo_arc(cr, cross, end, 1.5, 0, 2 * M_PI);
            }
        }
        cairo_fill(cr);
    }
    Frame(c, wood);
}

void PaintRubber(Canvas& c, Rgb rubber) {
    cairo_t* cr = c.cr;
    // A slab of rubber as big as its body, square-cornered like it; the rounded rim
    // painted inside tells the player it bounces.
    ShadedBox(cr, 0, 0, c.width, c.height, rubber, 0, 0);
    const bool wide = c.width >= c.height;
    const int along = wide ? c.width : c.height;
    const int across = wide ? c.height : c.width;
    const double radius = across * 0.4;
    // Ribs across the plate.
    SetColor(cr, Shade(rubber, 0.55));
    cairo_set_line_width(cr, 3);
    // On a 100 by 20 plate the ribs stand at 12, 26, 40, 54, 68 and 82, each reaching from 5 to 15
    // across.
    for (double s = across * 0.6; s < along - across * 0.5; s += 14) {
        if (wide) {
            cairo_move_to(cr, s, across * 0.25);
            cairo_line_to(cr, s, across * 0.75);
        } else {
            cairo_move_to(cr, across * 0.25, s);
            cairo_line_to(cr, across * 0.75, s);
        }
    }
    cairo_stroke(cr);
    // The rim lies 4 units in, so its radius also loses 4 to stay concentric with the larger
    // curve.
    RoundedRectPath(cr, 4, 4, c.width - 8, c.height - 8, radius - 4);
    SetColor(cr, Rgb255(120, 220, 120), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Frame(c, Shade(rubber, 0.7));
}

void PaintMetal(Canvas& c, Rgb metal) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, c.width * 0.3, c.height);
    const Rgb hi = Shade(metal, 1.4), lo = Shade(metal, 0.7);
    cairo_pattern_add_color_stop_rgb(sheen, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(sheen, 0.45, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(sheen, 1, lo.r, lo.g, lo.b);
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source; this gives up the one from creation.
    cairo_pattern_destroy(sheen);
    // Rivets along the long side.
    const bool wide = c.width >= c.height;
    const int along = wide ? c.width : c.height;
    const int across = wide ? c.height : c.width;
    // At 16 across the two rows sit at 5 and 11, which leaves 2 units between rivets of radius 2;
    // thinner bodies go without.
    if (across >= 16) {
        for (double s = 8; s < along - 4; s += 24) {
            for (double side : {5.0, across - 5.0}) {
                const double x = wide ? s : side, y = wide ? side : s;
                cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
                SetColor(cr, Shade(metal, 0.5));
                // The path is kept for the rim. The stroke then clears it, so the next rivet's arc
                // starts without a joining line.
                cairo_fill_preserve(cr);
                SetColor(cr, Shade(metal, 1.6), 0.8);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
        }
    }
    Frame(c, metal);
}

void PaintHazard(Canvas& c, Rgb a, Rgb b) {
    cairo_t* cr = c.cr;
    SetColor(cr, a);
    cairo_paint(cr);
    const double stripe = std::max(10.0, std::min(c.width, c.height) * 0.5);
    SetColor(cr, b);
    // Each band leans right by the canvas height, so the first must start well left of the canvas
    // to cover the upper left corner. At 100 by 40 they start at -140, 20 wide and 40 apart,
    // leaving equal gaps of the first colour.
    for (double s = -c.height - c.width; s < c.width + c.height; s += stripe * 2) {
        cairo_move_to(cr, s, c.height);
        cairo_line_to(cr, s + stripe, c.height);
        cairo_line_to(cr, s + stripe + c.height, 0);
        cairo_line_to(cr, s + c.height, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Light from above.
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, c.height);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(gloss, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, gloss);
    cairo_paint(cr);
    cairo_pattern_destroy(gloss);
    Frame(c, Rgb255(60, 60, 60));
}

void PaintGrassLedge(Canvas& c, Rgb soil) {
    cairo_t* cr = c.cr;
    const bool wide = c.width >= c.height;
    // Light soil keeps its grit faint, so that text drawn over it stays easy to read.
    const bool light = soil.r + soil.g + soil.b > 2.0;
    ShadedBox(cr, 0, 0, c.width, c.height, soil, 0, 0);
    // Channels run from 0 to 1, so kSand sums to about 2.64 and counts as light, while kEarth at
    // 1.22 doesn't. The seed uses kEarth whatever the soil, so ledges of one size share their grit
    // layout.
    Speckle(cr, 0, 0, c.width, c.height, c.width * c.height / 50, SeedOf(c, palette::kEarth),
            Shade(soil, 0.6), light ? 0.25 : 0.5, 1.3);
    Speckle(cr, 0, 0, c.width, c.height, c.width * c.height / 200, SeedOf(c, palette::kEarth) + 9,
            light ? Rgb{1, 1, 1} : Rgb255(210, 190, 160), 0.6, 1.5);
    // Grass along the top edge of a lying ledge, along the left edge of an upright one.
    const double band = std::min(12.0, (wide ? c.height : c.width) * 0.35);
    cairo_save(cr);
    if (!wide) {
        // From the bottom left corner, turned a quarter anticlockwise, x runs up the left edge and
        // y into the body, so one grass path serves both directions.
        cairo_translate(cr, 0, c.height);
        cairo_rotate(cr, -M_PI / 2);
    }
    const int along = wide ? c.width : c.height;
    SetColor(cr, palette::kGrass);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, along, 0);
    cairo_line_to(cr, along, band);
    // Goes back from right to left in teeth 6 wide and 3 deep. The last may pass the left end,
    // where the canvas cuts it off.
    for (double s = along; s > 0; s -= 6) {
        cairo_line_to(cr, s - 3, band + 3);
        cairo_line_to(cr, s - 6, band);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, Shade(palette::kGrass, 1.4), 0.8);
    cairo_rectangle(cr, 0, 0, along, 3);
    cairo_fill(cr);
    // Frame measures in the canvas's own directions, so the turn must be undone first.
    cairo_restore(cr);
    Frame(c, soil);
}

void PaintBall(Canvas& c, Rgb base) {
    const double r = std::min(c.width, c.height) / 2.0;
    ShadedBall(c.cr, c.width / 2.0, c.height / 2.0, r, base, r > 20 ? 2.0 : 1.5);
}

// The face is how the player tells the balls apart (the tutorial names them by it), so
// it is drawn by hand, big and dark on a pale patch across the ball: as text it would
// be a few pixels tall. Laid out on a ball of radius 30 and scaled to r.
void PaintBallFace(cairo_t* cr, double cx, double cy, double r, BallFace face) {
    const Rgb patch = face == BallFace::Glum ? Rgb255(140, 196, 255) : Mix(kRivalOrange, {1, 1, 1}, 0.82);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Line widths scale too: at r 15 a width of 2 comes out as 1.
    cairo_scale(cr, r / 30.0, r / 30.0);
    cairo_save(cr);
    cairo_translate(cr, 0, 1);
    // Makes an oval 27 by about 17. The squash is undone before the stroke, so the rim is evenly
    // thick.
    cairo_scale(cr, 1.0, 0.64);
    cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, patch);
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(patch, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    SetColor(cr, Rgb255(15, 15, 35));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2);
    // The cheeks' brackets.
    cairo_arc(cr, -8, 1, 14, M_PI - 0.75, M_PI + 0.75);
    // Keeps cairo from drawing a line across the face between the two brackets.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 8, 1, 14, -0.75, 0.75);
    cairo_stroke(cr);
    // The mouth, a wide w.
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, -6.5, -1);
    cairo_curve_to(cr, -6.5, 6, 0, 6, 0, 1);
    cairo_curve_to(cr, 0, 6, 6.5, 6, 6.5, -1);
    cairo_stroke(cr);
    if (face == BallFace::Glum) {
        // Dot eyes under brows that droop outward.
        for (double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, side * 11, 0, 2.3, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.8);
        for (double side : {-1.0, 1.0}) {
            // y grows downward, so the outer end at -3.5 lies below the inner one at -8.5.
            cairo_move_to(cr, side * 17.5, -3.5);
            cairo_line_to(cr, side * 13.5, -8.5);
        }
        cairo_stroke(cr);
    } else {
        // Closed eyes: two dashes.
        cairo_set_line_width(cr, 2.4);
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 9.5, -1);
            cairo_line_to(cr, side * 16, -1);
        }
        cairo_stroke(cr);
    }
    // Gives the caller back its transform, colour, line width and line cap.
    cairo_restore(cr);
}

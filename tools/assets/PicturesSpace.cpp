// The weightlessness game: deep space, the face block, planets that pull and station walls.
#include <cmath>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Words.h"

namespace {

// Scatters count round stars over a w by h area starting at the origin. The seed fixes the
// sequence of draws, so adding, removing or reordering a draw changes the stars that follow.
void Stars(cairo_t* cr, double w, double h, int count, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.Next() * w, y = dice.Next() * h, size = dice.Next();
        SetColor(cr, Mix({1, 1, 1}, Rgb255(180, 200, 255), dice.Next()), 0.4 + 0.6 * dice.Next());
        // Squaring the draw favours small stars: 0.5 gives a radius of 0.4 + 0.25 * 1.6 = 0.8,
        // while a draw near 1 gives about 2.0.
        cairo_arc(cr, x, y, 0.4 + size * size * 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Both stops share one colour and differ only in alpha, so the glow reaches zero exactly at r and
// shows no edge. The gradient stays the current source afterwards, so callers set their own colour
// before drawing on.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// A planet: a shaded ball, clipped surface detail, and a faint pull ring.
void Planet(Canvas& c, Rgb base, Rgb detail, int kind) {
    // The kind picks the surface detail: 0 gives stretched patches, 1 gives round spots, and other
    // values give horizontal bands. Centre and radius both come from the width, so the canvas has
    // to be square for the ball to fill it.
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, base, 2);
    cairo_save(cr);
    cairo_arc(cr, r, r, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    // Kind and width make the seed, for example 1 * 97 + 100 = 197. Two planets of the same kind
    // and width therefore share a layout and differ in colour alone.
    Dice dice(static_cast<std::uint32_t>(kind * 97 + c.width));
    SetColor(cr, detail, 0.55);
    if (kind == 0) {  // continents
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, dice.Range(0.2, 1.8) * r, dice.Range(0.2, 1.8) * r);
            cairo_scale(cr, dice.Range(0.8, 1.6), 1.0);
            cairo_arc(cr, 0, 0, dice.Range(0.15, 0.3) * r, 0, 2 * M_PI);
            // The path is already stored in device space, so the ellipse keeps its stretch after
            // the restore, and the next patch starts from an unscaled canvas.
            cairo_restore(cr);
            // Filling patch by patch lets the half-transparent colour build up where patches
            // overlap; a single fill of one joined path would not.
            cairo_fill(cr);
        }
    } else if (kind == 1) {  // craters
        for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, dice.Range(0.3, 1.7) * r, dice.Range(0.3, 1.7) * r, dice.Range(0.08, 0.18) * r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    } else {  // bands
        // With r = 50 the bands start at 12.5, 30, 47.5, 65 and 82.5, each 7 high. They run the
        // full width and rely on the clip to end at the ball's edge.
        for (double y = r * 0.25; y < 2 * r; y += r * 0.35) {
            cairo_rectangle(cr, 0, y, 2 * r, r * 0.14);
        }
        cairo_fill(cr);
    }
    // Dropping the clip here lets the shading and the rim reach past r - 2.
    cairo_restore(cr);
    // Re-light over the detail so it stays round.
    cairo_pattern_t* shade = cairo_pattern_create_radial(r * 0.65, r * 0.6, r * 0.1, r, r, r);
    // White light sits up and left of the centre, is gone by 0.6 of the way out, and gives way to
    // darkness at the edge.
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.6, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.35);
    cairo_arc(cr, r, r, r - 1, 0, 2 * M_PI);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A thin glowing rim: it attracts.
    cairo_arc(cr, r, r, r - 1.5, 0, 2 * M_PI);
    SetColor(cr, Shade(base, 1.6), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

namespace paint {

// Paints back to front in fixed 900 by 600 coordinates: sky, glows, stars, then the ringed planet.
// The canvas size is not consulted, so a different size needs new numbers here.
void SpaceBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* deep = cairo_pattern_create_linear(0, 0, 900, 600);
    cairo_pattern_add_color_stop_rgb(deep, 0, 0.02, 0.02, 0.08);
    cairo_pattern_add_color_stop_rgb(deep, 0.6, 0.05, 0.04, 0.16);
    cairo_pattern_add_color_stop_rgb(deep, 1, 0.09, 0.03, 0.18);
    cairo_set_source(cr, deep);
    cairo_paint(cr);
    cairo_pattern_destroy(deep);
    // Nebulae kept away from the top-left corner where the white help text is.
    Glow(cr, 640, 380, 300, Rgb255(120, 60, 170), 0.35);
    Glow(cr, 760, 180, 200, Rgb255(40, 120, 170), 0.3);
    // This glow reaches left to x = 80 but no higher than y = 300; the large one at 640 starts at
    // x = 340.
    Glow(cr, 300, 520, 220, Rgb255(160, 60, 110), 0.22);
    Stars(cr, 900, 600, 420, 41);
    // A far, ringed planet.
    cairo_save(cr);
    cairo_translate(cr, 780, 470);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1.0, 0.3);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the ring. It is
    // stroked before the ball, so the ball hides its middle and it appears to pass behind.
    cairo_arc(cr, 0, 0, 60, M_PI, 2 * M_PI);
    // Restoring before the stroke keeps the line evenly 3 wide; under the 0.3 scale it would be
    // squashed along the flat parts. The path itself survives the restore.
    cairo_restore(cr);
    SetColor(cr, Rgb255(200, 180, 140), 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ShadedBall(cr, 780, 470, 32, Rgb255(200, 160, 110), 0);
    cairo_save(cr);
    cairo_translate(cr, 780, 470);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1.0, 0.3);
    // The lower half goes on after the ball and crosses in front of it, in a brighter and more
    // opaque colour.
    cairo_arc(cr, 0, 0, 60, 0, M_PI);
    cairo_restore(cr);
    SetColor(cr, Rgb255(220, 200, 160), 0.7);
    cairo_stroke(cr);
}

void SpaceTitle(Canvas& c) {
    cairo_t* cr = c.cr;
    ShadedBox(cr, 0, 0, c.width, c.height, Rgb255(30, 34, 80), 0, 3);
    cairo_save(cr);
    RoundedRectPath(cr, 8, 8, c.width - 16, c.height - 16, 12);
    // The preserved path is filled next, so the dark panel and the clip have exactly the same
    // shape. The glow and stars below spill past it and are cut off.
    cairo_clip_preserve(cr);
    SetColor(cr, Rgb255(10, 12, 36));
    cairo_fill(cr);
    Glow(cr, 330, 250, 200, Rgb255(110, 60, 170), 0.5);
    Stars(cr, c.width, c.height, 120, 7);
    cairo_restore(cr);
    // The fill used up the path, so it is built again. The clip has been lifted by now, otherwise
    // the outer half of this stroke would be lost.
    RoundedRectPath(cr, 8, 8, c.width - 16, c.height - 16, 12);
    SetColor(cr, Rgb255(120, 220, 255), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle big;
    big.pixelSize = 76;
    big.color = Rgb255(255, 255, 255);
    big.outlineWidth = 3;
    big.outlineColor = Rgb255(60, 120, 220);
    DrawTextFitted(cr, Say("宇宙を漂う"), 225, 95, 410, big);
    // Only the colour changes; the size and outline set above carry over to the second line.
    big.color = Rgb255(255, 220, 90);
    DrawTextFitted(cr, Say("げえむ"), 190, 190, 300, big);
    TextStyle sub;
    sub.pixelSize = 26;
    sub.color = Rgb255(150, 220, 255);
    DrawTextFitted(cr, Say("～ぶっ飛ばしげえむ～"), 200, 285, 340, sub);
    // The face block drifting in the corner.
    cairo_save(cr);
    // Moving the origin to the block's centre first makes the box, drawn from -30 to 30, and its
    // face tilt together about that centre. 0.3 radians is about 17 degrees.
    cairo_translate(cr, 370, 250);
    cairo_rotate(cr, 0.3);
    ShadedBox(cr, -30, -30, 60, 60, Rgb255(250, 210, 90), 7, 2);
    TextStyle face;
    face.pixelSize = 24;
    face.color = Rgb255(40, 25, 10);
    DrawTextFitted(cr, "ﾟДﾟ", 0, 1, 50, face);
    cairo_restore(cr);
}

void FaceBlock(Canvas& c) {
    cairo_t* cr = c.cr;
    // The box and face colours repeat those of the small block in SpaceTitle, so change them in
    // both places.
    ShadedBox(cr, 0, 0, c.width, c.height, Rgb255(250, 210, 90), 0, 2.5);
    RoundedRectPath(cr, 5, 5, c.width - 10, c.height - 10, 5);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle face;
    face.pixelSize = 26;
    face.color = Rgb255(40, 25, 10);
    DrawTextFitted(cr, "ﾟДﾟ", c.width / 2.0, c.height / 2.0 + 1, c.width * 0.85, face);
}

void StationWall(Canvas& c) {
    // Dark gunmetal: white text runs over these walls (the tutorial's pages on its frame,
    // the key help on the levels' top wall), so even the sheen stays dark.
    PaintMetal(c, Rgb255(80, 90, 112));
    cairo_t* cr = c.cr;
    // The veil leaves 60 percent of what is below: plain (80, 90, 112) becomes about (48, 54, 67).
    // It goes on before the strip, which keeps its own brightness.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_fill(cr);
    // A dim guide strip along the middle.
    const bool wide = c.width >= c.height;
    SetColor(cr, Rgb255(40, 120, 150), 0.5);
    // The strip follows the longer side, and a square counts as wide. On a 600 by 20 wall it runs
    // from x = 4 to 596 at y = 8.5.
    if (wide)
        cairo_rectangle(cr, 4, c.height / 2.0 - 1.5, c.width - 8, 3);
    else
        cairo_rectangle(cr, c.width / 2.0 - 1.5, 4, 3, c.height - 8);
    cairo_fill(cr);
}

void CorridorWall(Canvas& c) {
    PaintMetal(c, Rgb255(80, 150, 150));
    cairo_t* cr = c.cr;
    SetColor(cr, Rgb255(255, 230, 120), 0.8);
    // A wall 200 wide gets lights at 30, 90 and 150. One 50 wide or less gets none, since 30 is
    // not below width - 20.
    for (double x = 30; x < c.width - 20; x += 60) {
        cairo_arc(cr, x, c.height / 2.0, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Bar(Canvas& c) { PaintMetal(c, Rgb255(150, 110, 170)); }

void PlanetBlue(Canvas& c) { Planet(c, Rgb255(60, 130, 220), Rgb255(90, 200, 110), 0); }
void PlanetRed(Canvas& c) { Planet(c, Rgb255(210, 90, 60), Rgb255(120, 40, 30), 1); }
// Bands use no random draws, so this planet, PlanetGreen and PlanetPurple differ only in colour
// and canvas size.
void PlanetBanded(Canvas& c) { Planet(c, Rgb255(230, 190, 120), Rgb255(170, 110, 60), 2); }
void PlanetIce(Canvas& c) { Planet(c, Rgb255(170, 220, 240), Rgb255(255, 255, 255), 1); }
void PlanetGreen(Canvas& c) { Planet(c, Rgb255(110, 190, 110), Rgb255(60, 120, 80), 2); }
void PlanetPurple(Canvas& c) { Planet(c, Rgb255(150, 80, 200), Rgb255(90, 40, 130), 2); }

void TurningBar(Canvas& c) {
    PaintMetal(c, Rgb255(150, 160, 180));
    cairo_t* cr = c.cr;
    // Hazard ends and a hub in the middle, where the pivot planet sits.
    for (double x : {0.0, c.width - 60.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, x + 2, 2, 58, c.height - 4);
        cairo_clip(cr);
        SetColor(cr, palette::kHazardYellow);
        cairo_paint(cr);
        SetColor(cr, palette::kHazardBlack);
        // Stripes lean right by the bar's height, so they begin 40 before the patch to cover its
        // upper left corner. At height 20, the stripe from x - 20 meets the top at x. Black takes
        // 10 of every 20 pixels, and the clip trims the surplus.
        for (double s = x - 40; s < x + 60; s += 20) {
            cairo_move_to(cr, s, c.height);
            cairo_line_to(cr, s + 10, c.height);
            cairo_line_to(cr, s + 10 + c.height, 0);
            cairo_line_to(cr, s + c.height, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The outline comes last so that it covers the outer edges of the hazard patches.
    RoundedRectPath(cr, 1, 1, c.width - 2, c.height - 2, 3);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Trap(Canvas& c) { PaintHazard(c, Rgb255(220, 50, 50), Rgb255(40, 30, 30)); }

void Sun(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    cairo_pattern_t* body = cairo_pattern_create_radial(r * 0.8, r * 0.75, r * 0.05, r, r, r);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.98, 0.75);
    cairo_pattern_add_color_stop_rgb(body, 0.5, 1.0, 0.78, 0.25);
    cairo_pattern_add_color_stop_rgb(body, 0.9, 0.95, 0.45, 0.10);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.80, 0.25, 0.05);
    cairo_arc(cr, r, r, r - 1, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Granules and sunspots.
    cairo_save(cr);
    cairo_arc(cr, r, r, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    Speckle(cr, 0, 0, c.width, c.height, 900, 61, Rgb255(255, 240, 170), 0.25, 6);
    Speckle(cr, 0, 0, c.width, c.height, 500, 62, Rgb255(230, 120, 30), 0.2, 5);
    // Spots are placed in absolute pixels while the disc scales with the width, so resizing the
    // canvas shifts them across the sun.
    const double spots[][3] = {{250, 300, 22}, {420, 200, 14}, {460, 420, 30}, {300, 480, 12}};
    for (const auto& s : spots) {
        Glow(cr, s[0], s[1], s[2] * 1.8, Rgb255(160, 60, 10), 0.6);
    }
    // Flares licking round the edge.
    SetColor(cr, Rgb255(255, 250, 200), 0.5);
    cairo_set_line_width(cr, 10);
    for (int i = 0; i < 12; ++i) {
        // Flares start pi / 6, about 0.52, apart and span 0.25, leaving gaps of similar length.
        // Each is stroked on its own, because cairo would join successive arcs in one path with
        // straight lines.
        const double a = i * M_PI / 6 + 0.2;
        cairo_arc(cr, r, r, r - 18, a, a + 0.25);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, r, r, r - 1.5, 0, 2 * M_PI);
    SetColor(cr, Rgb255(190, 70, 20));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void SpaceJunk(Canvas& c) {
    cairo_t* cr = c.cr;
    // A little satellite: body in the middle, solar wings either side, each wing as tall
    // as the body so that the picture fills the whole box that collides.
    for (double x : {0.0, c.width - 32.0}) {
        ShadedBox(cr, x, 0, 32, c.height, Rgb255(50, 80, 160), 0, 2);
        SetColor(cr, Rgb255(150, 190, 255), 0.6);
        cairo_set_line_width(cr, 1);
        // On a 40-high wing the cell lines fall at 10, 20 and 30; stopping 4 short keeps them off
        // the bottom edge.
        for (double y = 10; y < c.height - 4; y += 10) {
            cairo_move_to(cr, x + 2, y);
            cairo_line_to(cr, x + 30, y);
        }
        cairo_move_to(cr, x + 16, 2);
        cairo_line_to(cr, x + 16, c.height - 2);
        cairo_stroke(cr);
    }
    // The body overlaps each wing by 2 pixels and is drawn after them, so no gap shows at the
    // joints.
    ShadedBox(cr, 30, 0, c.width - 60, c.height, Rgb255(220, 200, 120), 0, 2);
    cairo_arc(cr, c.width / 2.0, c.height / 2.0, 10, 0, 2 * M_PI);
    SetColor(cr, Rgb255(80, 80, 90));
    cairo_fill(cr);
}

void SpaceCrate(Canvas& c) {
    PaintMetal(c, Rgb255(180, 110, 70));
    TextStyle mark;
    mark.pixelSize = 34;
    mark.color = Rgb255(255, 240, 200);
    mark.outlineWidth = 2;
    mark.outlineColor = Rgb255(80, 40, 20);
    DrawTextCentered(c.cr, "☆", c.width / 2.0, c.height / 2.0, mark);
}

// Shares the spotted detail, relighting and rim of Planet, so it needs a square canvas too.
void Asteroid(Canvas& c) { Planet(c, Rgb255(140, 120, 100), Rgb255(90, 75, 60), 1); }

}  // namespace paint

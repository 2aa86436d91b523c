// The rolling game: a tree-lined road in daylight, the two faced balls and grassy ledges.
#include <cmath>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Words.h"

namespace {

void FacedBall(Canvas& c, Rgb base, BallFace face) {
    const double r = c.width / 2.0;
    ShadedBall(c.cr, r, r, r, base, 2);
    PaintBallFace(c.cr, r, r, r, face);
}

void Tree(cairo_t* cr, double x, double groundY, double scale) {
    ShadedBox(cr, x - 5 * scale, groundY - 40 * scale, 10 * scale, 40 * scale, Rgb255(120, 80, 50), 2 * scale,
              1.2 * scale);
    const double crowns[][3] = {{0, -62, 26}, {-16, -50, 18}, {16, -50, 18}};
    for (const auto& k : crowns) ShadedBall(cr, x + k[0] * scale, groundY + k[1] * scale, k[2] * scale,
                                            Rgb255(90, 170, 80), 1.2 * scale);
}

}  // namespace

namespace paint {

void RoadBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    const double horizon = 250;
    // Bright sky and pale fields: the rolling game writes in black.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.62, 0.82, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.92, 0.96, 1.0);
    cairo_rectangle(cr, 0, 0, 900, horizon);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    const double clouds[][3] = {{150, 70, 22}, {520, 50, 18}, {760, 95, 26}};
    for (const auto& cl : clouds) {
        SetColor(cr, {1, 1, 1}, 0.9);
        for (int k = -1; k <= 1; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cl[0] + k * cl[2], cl[1] + (k == 0 ? -cl[2] * 0.4 : 0), cl[2] * (k == 0 ? 1.1 : 0.8), 0,
                      2 * M_PI);
        }
        cairo_fill(cr);
    }
    // Distant hills.
    SetColor(cr, Rgb255(170, 210, 160));
    cairo_move_to(cr, 0, horizon);
    cairo_curve_to(cr, 150, horizon - 50, 300, horizon - 20, 450, horizon - 5);
    cairo_curve_to(cr, 600, horizon - 40, 750, horizon - 60, 900, horizon - 10);
    cairo_line_to(cr, 900, horizon);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_t* field = cairo_pattern_create_linear(0, horizon, 0, 600);
    cairo_pattern_add_color_stop_rgb(field, 0, 0.72, 0.86, 0.58);
    cairo_pattern_add_color_stop_rgb(field, 1, 0.82, 0.92, 0.68);
    cairo_rectangle(cr, 0, horizon, 900, 600 - horizon);
    cairo_set_source(cr, field);
    cairo_fill(cr);
    cairo_pattern_destroy(field);
    // The road, narrowing to a point on the horizon.
    SetColor(cr, Rgb255(220, 205, 170));
    cairo_move_to(cr, 440, horizon);
    cairo_line_to(cr, 460, horizon);
    cairo_line_to(cr, 760, 600);
    cairo_line_to(cr, 140, 600);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, Rgb255(250, 245, 230));
    for (double t = 0.05; t < 1; t += 0.12) {
        const double y0 = horizon + (600 - horizon) * t * t, y1 = horizon + (600 - horizon) * (t + 0.05) * (t + 0.05);
        const double w0 = 1 + 5 * t, w1 = 1 + 5 * (t + 0.05);
        cairo_move_to(cr, 450 - w0, y0);
        cairo_line_to(cr, 450 + w0, y0);
        cairo_line_to(cr, 450 + w1, y1);
        cairo_line_to(cr, 450 - w1, y1);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Rows of trees along both sides, evenly spaced in depth: far ones small and close together.
    const double nearDepth = 1.0, spacing = 0.55;
    for (int i = 14; i >= 0; --i) {
        const double s = nearDepth / (nearDepth + spacing * i);  // 1 at the front, toward 0 far away
        const double y = horizon + (600 - horizon) * s * 0.93;
        const double roadHalf = 10 + 300 * (y - horizon) / (600 - horizon);
        const double scale = 1.7 * s;
        Tree(cr, 450 - roadHalf - 45 * scale, y, scale);
        Tree(cr, 450 + roadHalf + 45 * scale, y, scale);
    }
    // A pale grassy bank in front, beside the road, under the black text of the bottom row.
    cairo_pattern_t* bank = cairo_pattern_create_linear(0, 530, 0, 600);
    cairo_pattern_add_color_stop_rgb(bank, 0, 0.80, 0.91, 0.66);
    cairo_pattern_add_color_stop_rgb(bank, 1, 0.88, 0.95, 0.76);
    for (int side : {-1, 1}) {
        const double edgeTop = 10 + 300 * (538 - horizon) / (600 - horizon);
        cairo_move_to(cr, 450 + side * 450, 540);
        cairo_curve_to(cr, 450 + side * 300, 528, 450 + side * (edgeTop + 60), 534, 450 + side * edgeTop, 538);
        cairo_line_to(cr, 450 + side * 310, 600);
        cairo_line_to(cr, 450 + side * 450, 600);
        cairo_close_path(cr);
        cairo_set_source(cr, bank);
        cairo_fill_preserve(cr);
        SetColor(cr, Rgb255(140, 190, 110), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_pattern_destroy(bank);
}

void RollingTitle(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(120, 200, 250), 4);
    // A bright band across the ball carries the name.
    cairo_save(cr);
    cairo_arc(cr, r, r, r - 3, 0, 2 * M_PI);
    cairo_clip(cr);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_rectangle(cr, 0, r - 95, c.width, 190);
    cairo_fill(cr);
    SetColor(cr, Rgb255(250, 160, 60));
    cairo_rectangle(cr, 0, r - 101, c.width, 8);
    cairo_rectangle(cr, 0, r + 93, c.width, 8);
    cairo_fill(cr);
    cairo_restore(cr);
    TextStyle style;
    style.pixelSize = 46;
    style.color = Rgb255(30, 80, 170);
    style.outlineWidth = 2;
    style.outlineColor = {1, 1, 1};
    DrawTextFitted(cr, Say("はねたり"), r, r - 58, 380, style);
    style.color = Rgb255(230, 110, 30);
    DrawTextFitted(cr, Say("転がったりする"), r, r, 400, style);
    style.color = Rgb255(30, 80, 170);
    DrawTextFitted(cr, Say("げえむ"), r, r + 58, 380, style);
    // The two balls peeking from the top and bottom.
    ShadedBall(cr, r - 60, 75, 30, kPlayerBlue, 2);
    PaintBallFace(cr, r - 60, 75, 30, BallFace::Glum);
    ShadedBall(cr, r + 60, c.height - 75, 30, kRivalOrange, 2);
    PaintBallFace(cr, r + 60, c.height - 75, 30, BallFace::Sleepy);
}

void PlayerBall(Canvas& c) { FacedBall(c, kPlayerBlue, BallFace::Glum); }
void RivalBall(Canvas& c) { FacedBall(c, kRivalOrange, BallFace::Sleepy); }

void DummyBall(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(170, 170, 178), 2);
    // A plain stone ball with a dashed ring: no face, it only drags.
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, Rgb255(90, 90, 100));
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, r, r, r * 0.6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, r, r, 4, 0, 2 * M_PI);
    SetColor(cr, Rgb255(90, 90, 100));
    cairo_fill(cr);
}

void GrassLedge(Canvas& c) { PaintGrassLedge(c); }
void SandyLedge(Canvas& c) { PaintGrassLedge(c, palette::kSand); }

void StoneWall(Canvas& c) {
    cairo_t* cr = c.cr;
    const Rgb stone = Rgb255(170, 160, 150);
    ShadedBox(cr, 0, 0, c.width, c.height, stone, 0, 0);
    // Irregular stones set in courses.
    Dice dice(c.width * 31 + c.height);
    const bool wide = c.width >= c.height;
    const int along = wide ? c.width : c.height, across = wide ? c.height : c.width;
    const double course = across / std::max(1.0, std::round(across / 22.0));
    for (double b = 0; b < across - 1; b += course) {
        for (double a = -dice.Range(0, 20); a < along; a += 0) {
            const double len = dice.Range(22, 40);
            const double a0 = std::max(0.0, a) + 1.5, a1 = std::min<double>(along, a + len) - 1.5;
            if (a1 - a0 > 3) {
                const Rgb tone = Shade(stone, dice.Range(0.8, 1.1));
                if (wide)
                    ShadedBox(cr, a0, b + 1.5, a1 - a0, course - 3, tone, 4, 1);
                else
                    ShadedBox(cr, b + 1.5, a0, course - 3, a1 - a0, tone, 4, 1);
            }
            a += len;
        }
    }
    cairo_rectangle(cr, 1, 1, c.width - 2, c.height - 2);
    SetColor(cr, Shade(stone, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void WarmBricks(Canvas& c) { PaintBricks(c, Rgb255(200, 120, 80)); }

void PaleStoneCeiling(Canvas& c) {
    // Light sandstone blocks over the brick wall: the key help is written across it.
    PaintBricks(c, Rgb255(246, 236, 214), 2);
}

void MovableBlock(Canvas& c) {
    PaintWood(c, palette::kOak);
    cairo_t* cr = c.cr;
    // Iron bands near both ends: a heavy crate that can be shoved.
    for (double x : {20.0, c.width - 32.0}) {
        ShadedBox(cr, x, 0, 12, c.height, palette::kSteel, 1, 1.5);
    }
}

void Stopper(Canvas& c) { PaintHazard(c); }

void Pivot(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, palette::kSteel, 2.5);
    cairo_arc(cr, r, r, r * 0.4, 0, 2 * M_PI);
    SetColor(cr, Shade(palette::kSteel, 0.6));
    cairo_fill(cr);
    // A bolt head with a cross slot.
    SetColor(cr, Shade(palette::kSteel, 1.5));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, r - r * 0.25, r);
    cairo_line_to(cr, r + r * 0.25, r);
    cairo_move_to(cr, r, r - r * 0.25);
    cairo_line_to(cr, r, r + r * 0.25);
    cairo_stroke(cr);
}

void SeeSaw(Canvas& c) {
    PaintWood(c, palette::kOak);
    cairo_t* cr = c.cr;
    // Metal plate over the hinge in the middle, and painted seats at the ends.
    ShadedBox(cr, c.width / 2.0 - 24, 4, 48, c.height - 8, palette::kSteel, 3, 1.5);
    ShadedBox(cr, 10, 6, 50, c.height - 12, Rgb255(250, 150, 40), 4, 1.5);
    ShadedBox(cr, c.width - 60, 6, 50, c.height - 12, Rgb255(60, 120, 230), 4, 1.5);
}

void Bumper(Canvas& c) { PaintRubber(c, Rgb255(200, 60, 60)); }

void ArenaFloor(Canvas& c) {
    // Pale stone slabs, the same from above and below: the arena's floor and its ceiling
    // both wear this picture, and the key help is written over the ceiling.
    cairo_t* cr = c.cr;
    const Rgb stone = Rgb255(236, 232, 222);
    SetColor(cr, stone);
    cairo_paint(cr);
    Speckle(cr, 0, 0, c.width, c.height, c.width * c.height / 80, 41, Shade(stone, 0.75), 0.35, 1.0);
    SetColor(cr, Shade(stone, 0.8));
    cairo_set_line_width(cr, 1.5);
    for (double x = 70; x < c.width - 1; x += 70) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, c.height);
    }
    cairo_stroke(cr);
    // Coloured bands near both long edges mark the middle of the arena; both ends stay
    // plain, the left one under the text rows.
    constexpr double kBand = 62, kStep = 68, kPlainEnd = 180;
    const int bands = static_cast<int>((c.width - 2 * kPlainEnd + (kStep - kBand)) / kStep);
    const double first = (c.width - (bands * kStep - (kStep - kBand))) / 2;
    for (double y : {7.0, c.height - 11.0}) {
        for (int i = 0; i < bands; ++i) {
            SetColor(cr, i % 2 ? Rgb255(240, 110, 90) : Rgb255(90, 150, 230), 0.9);
            cairo_rectangle(cr, first + i * kStep, y, kBand, 4);
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 1, 1, c.width - 2, c.height - 2);
    SetColor(cr, Shade(stone, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace paint

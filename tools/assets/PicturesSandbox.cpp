// The sandbox: a blueprint-like workshop, its boards and the things the cursor places.
#include <cmath>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"

namespace paint {

void SandboxBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    // Blueprint blue, dark enough for the white help lines at the top left.
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(paper, 0, 0.10, 0.22, 0.40);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.16, 0.34, 0.54);
    cairo_set_source(cr, paper);
    cairo_paint(cr);
    cairo_pattern_destroy(paper);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 90; ++i) {
        SetColor(cr, {1, 1, 1}, i % 5 == 0 ? 0.14 : 0.05);
        cairo_move_to(cr, i * 10 + 0.5, 0);
        cairo_line_to(cr, i * 10 + 0.5, 600);
        cairo_stroke(cr);
    }
    for (int i = 0; i <= 60; ++i) {
        SetColor(cr, {1, 1, 1}, i % 5 == 0 ? 0.14 : 0.05);
        cairo_move_to(cr, 0, i * 10 + 0.5);
        cairo_line_to(cr, 900, i * 10 + 0.5);
        cairo_stroke(cr);
    }
    // Nothing else: any outline on the paper would pass for a body among the real ones.
}

void SandboxFloor(Canvas& c) {
    cairo_t* cr = c.cr;
    // A workshop floor of steel plate with a hazard edge on top.
    PaintMetal(c, Rgb255(120, 120, 128));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c.width, 8);
    cairo_clip(cr);
    SetColor(cr, palette::kHazardYellow);
    cairo_paint(cr);
    SetColor(cr, palette::kHazardBlack);
    for (double x = -10; x < c.width; x += 16) {
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x + 8, 8);
        cairo_line_to(cr, x + 16, 0);
        cairo_line_to(cr, x + 8, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Diamond tread.
    SetColor(cr, Rgb255(170, 170, 180), 0.6);
    cairo_set_line_width(cr, 1.5);
    for (double x = 6; x < c.width; x += 14)
        for (double y = 16; y < c.height - 4; y += 10) {
            const double dx = (static_cast<int>(y) / 10 % 2) ? 7 : 0;
            cairo_move_to(cr, x + dx - 3, y + 2);
            cairo_line_to(cr, x + dx + 3, y - 2);
        }
    cairo_stroke(cr);
}

void ActionBoard(Canvas& c) {
    cairo_t* cr = c.cr;
    // Dark, slightly see-through panel: white action names at (40, 25) and (40, 60) on it.
    RoundedRectPath(cr, 1.5, 1.5, c.width - 3, c.height - 3, 14);
    SetColor(cr, Rgb255(20, 26, 40), 0.85);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb255(120, 220, 255));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRectPath(cr, 30, 56, 300, 42, 8);
    SetColor(cr, {1, 1, 1}, 0.08);
    cairo_fill(cr);
    // The launch-arrow socket at the right.
    cairo_arc(cr, 365, 75, 24, 0, 2 * M_PI);
    SetColor(cr, Rgb255(100, 255, 100), 0.15);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb255(100, 255, 100), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void HelpBoard(Canvas& c) {
    cairo_t* cr = c.cr;
    // Light paper on a board: black and grey help texts go on it.
    ShadedBox(cr, 0, 0, c.width, c.height, palette::kOak, 22, 3);
    RoundedRectPath(cr, 14, 14, c.width - 28, c.height - 28, 14);
    SetColor(cr, Rgb255(252, 248, 232));
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(palette::kOak, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Ruled lines under the text rows.
    SetColor(cr, Rgb255(170, 200, 230), 0.8);
    cairo_set_line_width(cr, 1);
    for (double y = 181; y < 400; y += 50) {
        cairo_move_to(cr, 26, y);
        cairo_line_to(cr, c.width - 26, y);
    }
    cairo_stroke(cr);
    // Pins in the corners.
    const double pins[][2] = {{24, 24}, {776, 24}, {24, 426}, {776, 426}};
    for (const auto& p : pins) ShadedBall(cr, p[0], p[1], 7, Rgb255(230, 70, 70), 1.5);
    // Little doodles in the free corner.
    ShadedBox(cr, 640, 330, 50, 50, palette::kPine, 3, 2);
    ShadedBall(cr, 725, 355, 25, Rgb255(250, 200, 50), 2);
}

void BallSmall(Canvas& c) { PaintBall(c, Rgb255(230, 70, 70)); }

void BallMedium(Canvas& c) {
    PaintBall(c, Rgb255(250, 200, 50));
    const double r = c.width / 2.0;
    SetColor(c.cr, Rgb255(240, 120, 40), 0.8);
    cairo_set_line_width(c.cr, 3);
    cairo_arc(c.cr, r, r, r * 0.6, -0.4, 1.4);
    cairo_stroke(c.cr);
}

void BallLarge(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    PaintBall(c, Rgb255(60, 130, 230));
    // Beach-ball segments so that its turning shows.
    cairo_save(cr);
    cairo_arc(cr, r, r, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    SetColor(cr, {1, 1, 1}, 0.75);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * M_PI / 3;
        cairo_move_to(cr, r, r);
        cairo_arc(cr, r, r, r, a, a + M_PI / 3);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, r, r, r - 1, 0, 2 * M_PI);
    SetColor(cr, Rgb255(20, 50, 110));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, r, r, 6, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

void CarBody(Canvas& c) {
    cairo_t* cr = c.cr;
    // The wheels are hinged at (30, 20) and (170, 20) and cover both ends, so the car
    // shows itself between them: a cabin of glass under a roof, doors below it. The paint
    // fills the whole box, since the whole box collides.
    const Rgb paint = Rgb255(220, 60, 50);
    ShadedBox(cr, 0, 0, c.width, c.height, paint, 0, 0);
    // The cabin: roof and pillars a shade darker than the doors, round the glass.
    SetColor(cr, Shade(paint, 0.7));
    cairo_move_to(cr, 52, 17);
    cairo_line_to(cr, 71, 1);
    cairo_line_to(cr, 127, 1);
    cairo_line_to(cr, 152, 17);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Glass: rear window, then the windscreen leaning forward (the car faces right).
    SetColor(cr, Rgb255(190, 230, 255));
    cairo_move_to(cr, 58, 17);
    cairo_line_to(cr, 74, 4);
    cairo_line_to(cr, 98, 4);
    cairo_line_to(cr, 98, 17);
    cairo_close_path(cr);
    cairo_move_to(cr, 104, 17);
    cairo_line_to(cr, 104, 4);
    cairo_line_to(cr, 124, 4);
    cairo_line_to(cr, 146, 17);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb255(40, 30, 34));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetColor(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 112, 14);
    cairo_line_to(cr, 118, 7);
    cairo_stroke(cr);
    // Shoulder line, door seams and handles, and a dark sill along the bottom.
    SetColor(cr, Shade(paint, 1.5));
    cairo_rectangle(cr, 0, 17, c.width, 2);
    cairo_fill(cr);
    SetColor(cr, Shade(paint, 0.45));
    cairo_set_line_width(cr, 1.2);
    for (double x : {60.5, 101.5, 142.5}) {
        cairo_move_to(cr, x, 19);
        cairo_line_to(cr, x, 33);
    }
    cairo_stroke(cr);
    for (double x : {86.0, 127.0}) ShadedBox(cr, x, 22, 9, 3, Rgb255(200, 200, 205), 1, 0.8);
    SetColor(cr, Rgb255(50, 50, 56));
    cairo_rectangle(cr, 0, 34, c.width, 6);
    cairo_fill(cr);
    // Lamps at the corners, seen where the wheels leave them uncovered.
    ShadedBox(cr, c.width - 7, 19, 7, 8, Rgb255(255, 240, 120), 0, 1);
    ShadedBox(cr, 0, 19, 6, 8, Rgb255(255, 90, 60), 0, 1);
    cairo_rectangle(cr, 1, 1, c.width - 2, c.height - 2);
    SetColor(cr, Shade(paint, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Wheel(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(50, 50, 56), 2);
    ShadedBall(cr, r, r, r * 0.55, Rgb255(190, 195, 205), 1.5);
    // Spokes: the turning shows.
    SetColor(cr, Rgb255(90, 95, 105));
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        cairo_move_to(cr, r, r);
        cairo_line_to(cr, r + r * 0.5 * std::cos(a), r + r * 0.5 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_arc(cr, r, r, 4, 0, 2 * M_PI);
    SetColor(cr, Rgb255(60, 60, 70));
    cairo_fill(cr);
}

void Bomb(Canvas& c) {
    cairo_t* cr = c.cr;
    ShadedBall(cr, 23, 29, 19, Rgb255(50, 50, 60), 2);
    ShadedBox(cr, 30, 6, 10, 8, Rgb255(120, 120, 130), 2, 1);
    SetColor(cr, Rgb255(150, 110, 60));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 37, 7);
    cairo_curve_to(cr, 40, 1, 44, 3, 45, 6);
    cairo_stroke(cr);
    // The spark.
    SetColor(cr, Rgb255(255, 200, 40));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, 45, 6);
        cairo_line_to(cr, 45 + 4.5 * std::cos(a), 6 + 4.5 * std::sin(a));
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Magnet(Canvas& c) {
    cairo_t* cr = c.cr;
    // A horseshoe magnet, poles pointing down.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, 25, 22, 14, M_PI, 2 * M_PI);
    cairo_line_to(cr, 39, 38);
    cairo_move_to(cr, 11, 22);
    cairo_line_to(cr, 11, 38);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgb255(220, 50, 50));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    ShadedBox(cr, 4, 36, 14, 11, Rgb255(210, 210, 220), 1, 1.5);
    ShadedBox(cr, 32, 36, 14, 11, Rgb255(210, 210, 220), 1, 1.5);
    SetColor(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 25, 22, 14, M_PI * 1.1, M_PI * 1.5);
    cairo_stroke(cr);
}

void YoYo(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    ShadedBall(cr, r, r, r, Rgb255(170, 80, 220), 2);
    cairo_arc(cr, r, r, r * 0.7, 0, 2 * M_PI);
    SetColor(cr, Rgb255(250, 200, 60));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ShadedBall(cr, r, r, r * 0.28, Rgb255(240, 240, 245), 1.5);
    // A star on the face so its spin shows.
    TextStyle star;
    star.pixelSize = 16;
    star.color = Rgb255(250, 200, 60);
    DrawTextCentered(cr, "★", r, r * 0.35, star);
}

void GravitySymbol(Canvas& c) {
    cairo_t* cr = c.cr;
    ShadedBall(cr, 25, 25, 24, Rgb255(80, 80, 170), 2);
    // An apple falling onto the "G": the symbol of gravity.
    TextStyle g;
    g.pixelSize = 26;
    g.color = {1, 1, 1};
    DrawTextCentered(cr, "G", 25, 31, g);
    SetColor(cr, Rgb255(120, 230, 255));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 40, 10);
    cairo_line_to(cr, 40, 22);
    cairo_move_to(cr, 36, 18);
    cairo_line_to(cr, 40, 23);
    cairo_line_to(cr, 44, 18);
    cairo_stroke(cr);
    ShadedBall(cr, 12, 11, 5, Rgb255(230, 60, 60), 1);
}

void Blast(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    // Fire fading out toward the 200-px reach, which is marked by a dashed ring.
    cairo_pattern_t* fire = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(fire, 0, 1.0, 1.0, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgba(fire, 0.2, 1.0, 0.85, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(fire, 0.5, 1.0, 0.5, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(fire, 0.85, 0.8, 0.2, 0.05, 0.2);
    cairo_pattern_add_color_stop_rgba(fire, 1, 0.6, 0.1, 0.0, 0.0);
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    // Jagged flame tongues.
    SetColor(cr, Rgb255(255, 220, 80), 0.6);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8, b = a + M_PI / 16;
        cairo_move_to(cr, r + 40 * std::cos(a - 0.15), r + 40 * std::sin(a - 0.15));
        cairo_line_to(cr, r + (i % 2 ? 120 : 160) * std::cos(b), r + (i % 2 ? 120 : 160) * std::sin(b));
        cairo_line_to(cr, r + 40 * std::cos(a + 0.5), r + 40 * std::sin(a + 0.5));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_arc(cr, r, r, r - 3, 0, 2 * M_PI);
    SetColor(cr, Rgb255(255, 120, 40), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void DragCursor(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    // A grip ring: the yo-yo's string is held here.
    cairo_arc(cr, r, r, r - 3, 0, 2 * M_PI);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Rgb255(250, 200, 60));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, r, r, 4, 0, 2 * M_PI);
    SetColor(cr, Rgb255(250, 200, 60));
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace paint

// The small marks a level-select shows beside a level the player has cleared or
// scored, 24 x 24, each in its family's look: a wrecking ball for demolition, the
// player's blue ball with a tick for rolling, a glowing star for weightlessness.
#include <cmath>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"

namespace {

void Tick(cairo_t* cr, double x, double y, double size, Rgb ink, double width) {
    cairo_move_to(cr, x - size * 0.45, y);
    cairo_line_to(cr, x - size * 0.1, y + size * 0.35);
    cairo_line_to(cr, x + size * 0.5, y - size * 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

namespace paint {

void DemolitionMark(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    // A short chain above the ball, as on the wrecking ball's stand.
    SetColor(cr, Rgb255(70, 70, 74));
    cairo_set_line_width(cr, 1.6);
    cairo_arc(cr, r, 3.2, 2.4, 0, 2 * M_PI);
    cairo_stroke(cr);
    ShadedBall(cr, r, r + 2.5, r - 3, Rgb255(96, 98, 104), 1.4);
}

void RollingMark(Canvas& c) {
    const double r = c.width / 2.0;
    ShadedBall(c.cr, r, r, r - 1, kPlayerBlue, 1.4);
    Tick(c.cr, r, r, r * 1.1, {1, 1, 1}, 2.6);
}

void SpaceMark(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.width / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(r, r, 0, r, r, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.85, 0.4, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // A five-pointed star in the face block's yellow.
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double reach = i % 2 == 0 ? r - 1.5 : (r - 1.5) * 0.45;
        const double x = r + reach * std::cos(angle), y = r + reach * std::sin(angle);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColor(cr, Rgb255(250, 210, 90));
    cairo_fill_preserve(cr);
    SetColor(cr, Rgb255(150, 100, 30));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

}  // namespace paint

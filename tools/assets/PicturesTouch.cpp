// The on-screen buttons a touchscreen player presses: a rounded key cap with the
// key's name or an arrow, light on dark so it reads over the black bars and,
// see-through, over the game.
#include <cmath>

#include "tools/assets/Pictures.h"

namespace {
constexpr Rgb kCap = Rgb255(60, 66, 80);
constexpr Rgb kInk = Rgb255(250, 250, 250);

void Cap(Canvas& c) {
    ShadedBox(c.cr, 3, 3, c.width - 6, c.height - 6, kCap, c.width * 0.2, 3.0);
}

void Label(Canvas& c, const char* text) {
    Cap(c);
    TextStyle style;
    style.pixelSize = c.height * 0.34;
    style.color = kInk;
    DrawTextFitted(c.cr, text, c.width / 2.0, c.height / 2.0, c.width * 0.8, style);
}

// A filled triangle pointing `angle` radians clockwise from up.
void Arrow(Canvas& c, double angle) {
    Cap(c);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, c.width / 2.0, c.height / 2.0);
    cairo_rotate(cr, angle);
    const double r = c.width * 0.28;
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, r * 0.95, r * 0.6);
    cairo_line_to(cr, -r * 0.95, r * 0.6);
    cairo_close_path(cr);
    SetColor(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

namespace paint {
void TouchUp(Canvas& c) { Arrow(c, 0.0); }
void TouchRight(Canvas& c) { Arrow(c, M_PI / 2); }
void TouchDown(Canvas& c) { Arrow(c, M_PI); }
void TouchLeft(Canvas& c) { Arrow(c, -M_PI / 2); }
void TouchSpace(Canvas& c) { Label(c, "Space"); }
void TouchEnter(Canvas& c) { Label(c, "Enter"); }
void TouchBack(Canvas& c) { Label(c, "Back"); }
void TouchF1(Canvas& c) { Label(c, "F1"); }
void TouchF2(Canvas& c) { Label(c, "F2"); }
void TouchF3(Canvas& c) { Label(c, "F3"); }
void TouchF4(Canvas& c) { Label(c, "F4"); }
void TouchT(Canvas& c) { Label(c, "T"); }
void TouchNext(Canvas& c) { Label(c, "次へ"); }
}  // namespace paint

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
// A small filled triangle at distance d from the centre, pointing outward at `angle`.
void Tip(cairo_t* cr, double cx, double cy, double angle, double d, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -d - r);
    cairo_line_to(cr, r, -d + r * 0.4);
    cairo_line_to(cr, -r, -d + r * 0.4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

namespace paint {
void TouchPause(Canvas& c) {
    Cap(c);
    SetColor(c.cr, kInk);
    const double w = c.width * 0.12, h = c.height * 0.4;
    cairo_rectangle(c.cr, c.width * 0.5 - w * 1.6, (c.height - h) / 2, w, h);
    cairo_rectangle(c.cr, c.width * 0.5 + w * 0.6, (c.height - h) / 2, w, h);
    cairo_fill(c.cr);
}

// The steering pad: a round plate with an arrow at each side.
void TouchPad(Canvas& c) {
    cairo_t* cr = c.cr;
    const double cx = c.width / 2.0, cy = c.height / 2.0, r = c.width * 0.47;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, kCap);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, c.width * 0.02);
    SetColor(cr, Rgb255(140, 150, 170));
    cairo_stroke(cr);
    SetColor(cr, kInk);
    for (int i = 0; i < 4; ++i) Tip(cr, cx, cy, i * M_PI / 2, r * 0.72, c.width * 0.07);
}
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
void TouchF5(Canvas& c) { Label(c, "F5"); }
void TouchF6(Canvas& c) { Label(c, "F6"); }
void TouchF7(Canvas& c) { Label(c, "F7"); }
void TouchF8(Canvas& c) { Label(c, "F8"); }
void TouchT(Canvas& c) { Label(c, "T"); }
void TouchNext(Canvas& c) { Label(c, "次へ"); }
// The sandbox's scene keys, by the letters its key help names.
void TouchSave(Canvas& c) { Label(c, "S"); }
void TouchLoad(Canvas& c) { Label(c, "L"); }
void TouchUndo(Canvas& c) { Label(c, "Z"); }
void TouchSlot(Canvas& c) { Label(c, "Tab"); }
void TouchShare(Canvas& c) { Label(c, "C"); }
}  // namespace paint

#pragma once
// A Cairo drawing surface of one picture's size, and the few drawing helpers
// every painter shares (shaded shapes, outlines, text through Pango).
#include <cairo.h>

#include <cstdint>

#include "tools/assets/ImageFiles.h"

struct Rgb {
    double r, g, b;
};

// Colours from 0..255 components, the way the game's palette is written down.
constexpr Rgb Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
// Lighter (factor > 1) or darker (factor < 1) of the same hue, clamped.
Rgb Shade(Rgb c, double factor);
Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr;
    const int width;
    const int height;

    RgbaImage ToImage() const;  // straight alpha
    cairo_surface_t* Surface() const { return surface; }

private:
    cairo_surface_t* surface;
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

// A box face filled top to bottom (or left to right) with a gradient of the
// base colour, light edge above, dark outline around: the shared "light
// shading and outline" look.
void ShadedBox(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius,
               double outlineWidth = 2.0);
// A ball lit from the upper left, with an outline and a small highlight.
void ShadedBall(cairo_t* cr, double cx, double cy, double r, Rgb base, double outlineWidth = 2.0);

// Deterministic pseudo-random numbers for textures (same seed, same picture).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    double Next();  // 0 <= x < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state;
};
// Small dots of a colour sprinkled over a rectangle.
void Speckle(cairo_t* cr, double x, double y, double w, double h, int count, std::uint32_t seed, Rgb c,
             double alpha, double maxRadius);

struct TextStyle {
    double pixelSize = 20;
    Rgb color{0, 0, 0};
    bool bold = true;
    double outlineWidth = 0;  // a contrasting rim around the glyphs, 0 for none
    Rgb outlineColor{1, 1, 1};
};
// Draws UTF-8 text centred on (cx, cy) with the Japanese gothic face.
void DrawTextCentered(cairo_t* cr, const char* utf8, double cx, double cy, const TextStyle& style);
// The same, the size shrinking until the text fits in maxWidth.
void DrawTextFitted(cairo_t* cr, const char* utf8, double cx, double cy, double maxWidth, TextStyle style);
// Width in pixels the text would take.
double TextWidth(cairo_t* cr, const char* utf8, const TextStyle& style);
// The font every text is drawn in from now on ("IPAGothic" unless set).
void SetFontFamily(const char* family);

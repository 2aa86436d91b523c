/*
 * Wraps a Cairo image surface for painting one picture and turns the result into plain RGBA bytes.
 * The shape helpers take one base colour and derive highlights, shadows and outlines from it
 * through Shade. Measuring and drawing text both go through MakeLayout, so a width measured for
 * fitting matches what is drawn later. The font family is shared by the whole process and is read
 * each time a layout is built. Textures draw from a seeded generator, so they depend only on their
 * arguments.
 */
#include "tools/assets/Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

// From 1 upwards the factor closes part of the gap to white; below 1 it scales towards black. A
// component of 0.4 becomes 0.4 + 0.6 * 0.25 = 0.55 at factor 1.25, and 0.32 at 0.8.
Rgb Shade(Rgb c, double factor) {
    auto f = [factor](double v) {
        return factor >= 1.0 ? std::min(1.0, v + (1.0 - v) * (factor - 1.0)) : std::max(0.0, v * factor);
    };
    return {f(c.r), f(c.g), f(c.b)};
}

// t = 0 gives a and t = 1 gives b. It is not clamped, so values outside that range run past the
// two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int w, int h)
    : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    // Assigned in the body because cr is declared before surface: an initializer for it would run
    // while surface was still unset.
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

RgbaImage Canvas::ToImage() const {
    // Cairo requires a flush before the pixels are read directly, or pending drawing could be
    // missing from them.
    cairo_surface_flush(surface);
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed width * 4, so rows are located through it and not by
    // pixel count.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];  // premultiplied ARGB in native order
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with stored red 64
            // gives (64 * 255 + 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255 needs
            // no change, so both are left as they are.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            std::uint8_t* out = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<std::uint8_t>(r);
            out[1] = static_cast<std::uint8_t>(g);
            out[2] = static_cast<std::uint8_t>(b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side so that the corners cannot overlap: a 10 by 40
    // box asked for radius 8 gets 5.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // cairo_arc joins its start to the current point with a straight line, so these four corners
    // also produce the sides. Their order must follow the outline.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ShadedBox(cairo_t* cr, double x, double y, double w, double h, Rgb base, double radius,
               double outlineWidth) {
    // A stroke is centred on its path, so the path moves in by half the line width to keep the
    // outline inside the box. With x = 10, w = 50 and a width of 2, the path runs from 11 to 59
    // and the stroke covers 10 to 60.
    const double inset = outlineWidth / 2;
    RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x + w * 0.25, y + h);
    cairo_pattern_add_color_stop_rgb(fill, 0, Shade(base, 1.25).r, Shade(base, 1.25).g, Shade(base, 1.25).b);
    cairo_pattern_add_color_stop_rgb(fill, 1, Shade(base, 0.8).r, Shade(base, 0.8).g, Shade(base, 0.8).b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    if (outlineWidth > 0) {
        SetColor(cr, Shade(base, 0.45));
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for the outline; without one it must be dropped, or the next
        // shape would be drawn together with it.
        cairo_new_path(cr);
    }
}

void ShadedBall(cairo_t* cr, double cx, double cy, double r, Rgb base, double outlineWidth) {
    const double inner = r - outlineWidth / 2;
    // The gradient starts as a small circle up and to the left of the centre and ends slightly
    // outside the ball, so the darkest stop is approached at the rim but not reached.
    cairo_pattern_t* fill =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
    const Rgb light = Shade(base, 1.45), dark = Shade(base, 0.6);
    cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    if (outlineWidth > 0) {
        SetColor(cr, Shade(base, 0.35));
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    // A soft glint near the upper left.
    cairo_save(cr);
    // The squashed scale applies only while the arc is added. Restoring the matrix does not alter
    // the path already built, so the fill is an ellipse with half-axes 0.22 r and 0.154 r.
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.42);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0, 0, r * 0.22, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
}

double Dice::Next() {
    // A linear congruential step that wraps at 32 bits. The weak low 8 bits are dropped and the
    // other 24 divided by 2^24, so the largest result stays just below 1.
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

// Every dot takes three draws in the order x, y, radius; changing that order changes every
// texture. All dots form one path filled once, so overlaps do not become more opaque. Centres lie
// inside the rectangle, but edges may reach past it.
void Speckle(cairo_t* cr, double x, double y, double w, double h, int count, std::uint32_t seed, Rgb c,
             double alpha, double maxRadius) {
    Dice dice(seed);
    SetColor(cr, c, alpha);
    for (int i = 0; i < count; ++i) {
        const double px = x + dice.Next() * w, py = y + dice.Next() * h;
        const double pr = 0.4 + dice.Next() * maxRadius;
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
    }
    cairo_fill(cr);
}

namespace {
const char* gFontFamily = "IPAGothic";
}  // namespace

// Only the pointer is kept, so the string must stay alive for as long as text is drawn.
void SetFontFamily(const char* family) { gFontFamily = family; }

namespace {

// The caller owns the returned layout and must release it with g_object_unref. The size is
// absolute, in pixels times PANGO_SCALE, so it does not depend on a screen resolution.
PangoLayout* MakeLayout(cairo_t* cr, const char* utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(gFontFamily);
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Fixed rendering options: the pictures must not depend on the desktop's settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Tells the layout that its context's font options were changed, so nothing cached from the
    // old ones is used.
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, utf8, -1);
    return layout;
}

}  // namespace

double TextWidth(cairo_t* cr, const char* utf8, const TextStyle& style) {
    PangoLayout* layout = MakeLayout(cr, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return logical.width;
}

void DrawTextCentered(cairo_t* cr, const char* utf8, double cx, double cy, const TextStyle& style) {
    PangoLayout* layout = MakeLayout(cr, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(cr);
    // Centres the advance width horizontally but the visible ink vertically. With cy = 50 and ink
    // starting at 4 and 12 high, the layout is placed at 40 and the ink covers 44 to 56.
    cairo_move_to(cr, cx - logical.width / 2.0 - logical.x, cy - ink.height / 2.0 - ink.y);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        SetColor(cr, style.outlineColor);
        // Twice the wanted rim, because the inner half of the stroke is covered by the fill that
        // follows.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, style.color);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

// Works on its own copy of the style, shrinking by 8 percent a step: 20, 18.4, 16.9 and so on. It
// stops once the size is 6 or less, so very long text can still be wider than maxWidth.
void DrawTextFitted(cairo_t* cr, const char* utf8, double cx, double cy, double maxWidth, TextStyle style) {
    while (style.pixelSize > 6 && TextWidth(cr, utf8, style) > maxWidth) style.pixelSize *= 0.92;
    DrawTextCentered(cr, utf8, cx, cy, style);
}

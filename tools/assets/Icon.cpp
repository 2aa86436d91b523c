#include "tools/assets/Icon.h"

#include <filesystem>

#include "tools/assets/Canvas.h"

namespace {

// Drawn on a 256-unit square, scaled to each size; small sizes keep only the
// shapes that still read at a few pixels (no outlines thinner than a pixel).
void PaintIcon(Canvas& c) {
    cairo_t* cr = c.cr;
    const double scale = c.width / 256.0;
    const bool small = c.width < 48;
    cairo_scale(cr, scale, scale);

    // A sky tile with rounded corners and a strip of ground.
    RoundedRectPath(cr, 8, 8, 240, 240, 40);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.80, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.88, 0.95, 1.00);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_save(cr);
    cairo_clip(cr);
    SetColor(cr, Rgb255(96, 160, 64));
    cairo_rectangle(cr, 0, 200, 256, 56);
    cairo_fill(cr);
    cairo_restore(cr);

    // A stack of blocks, the top one knocked askew.
    const double outline = small ? 0.0 : 4.0;
    const Rgb wood = Rgb255(214, 150, 72);
    ShadedBox(cr, 120, 150, 100, 50, wood, 6, outline);
    ShadedBox(cr, 132, 100, 76, 50, Rgb255(200, 96, 64), 6, outline);
    cairo_save(cr);
    cairo_translate(cr, 176, 76);
    cairo_rotate(cr, 0.35);
    ShadedBox(cr, -26, -24, 52, 48, Rgb255(236, 196, 80), 6, outline);
    cairo_restore(cr);

    // The ball, flying in from the upper left with a trail behind it.
    if (!small) {
        SetColor(cr, Rgb255(255, 255, 255), 0.7);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 28, 40);
        cairo_line_to(cr, 62, 72);
        cairo_stroke(cr);
    }
    ShadedBall(cr, 92, 100, 38, Rgb255(52, 96, 200), small ? 0.0 : 4.0);
}

}  // namespace

bool WriteIcons(const std::string& outputDir) {
    namespace fs = std::filesystem;
    bool ok = true;
    for (int size : kIconSizes) {
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(outputDir) / "icons" / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        fs::create_directories(folder, error);
        Canvas canvas(size, size);
        PaintIcon(canvas);
        cairo_surface_flush(canvas.Surface());
        const fs::path file = folder / (std::string(kIconName) + ".png");
        ok = cairo_surface_write_to_png(canvas.Surface(), file.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    }
    return ok;
}

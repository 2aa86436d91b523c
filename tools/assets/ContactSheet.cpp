/*
 * Arranges the pictures of the table in rows on one sheet and saves it as a PNG. A first pass only
 * computes positions, because the sheet's height must be known before its surface can be created.
 * The second pass paints each picture afresh from its spec onto its own canvas, then copies it
 * scaled over a checkerboard and adds the label. No picture files are read.
 */
#include "tools/assets/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/Pictures.h"

namespace {

constexpr int kSheetWidth = 1800;
constexpr int kCellPadding = 8;
constexpr int kLabelHeight = 16;
constexpr double kMaxCell = 300;  // big pictures are shown scaled down to this

// spec points into the picture table, so the entries must stay in place until the second pass is
// done.
struct Placement {
    const PictureSpec* spec;
    double x, y, scale;
};

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Trims the last tiles to the picture's edge: a width of 20 takes columns at 0, 8 and 16, the
    // third cut off at 20.
    cairo_clip(cr);
    for (int row = 0; row * 8 < h; ++row)
        for (int col = 0; col * 8 < w; ++col) {
            const double v = (row + col) % 2 ? 0.8 : 0.95;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

bool WriteContactSheet(const std::string& pngPath) {
    std::vector<Placement> placements;
    double x = kCellPadding, y = kCellPadding, rowHeight = 0;
    for (const PictureSpec& spec : PictureTable()) {
        // Only shrinks: 600 by 400 gets 0.5, while a 64 pixel picture stays at 1.
        const double scale = std::min(1.0, kMaxCell / std::max(spec.width, spec.height));
        const double w = spec.width * scale, h = spec.height * scale + kLabelHeight;
        if (x + w > kSheetWidth - kCellPadding) {
            x = kCellPadding;
            y += rowHeight + kCellPadding;
            rowHeight = 0;
        }
        placements.push_back({&spec, x, y, scale});
        x += std::max(w, 90.0) + kCellPadding;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = static_cast<int>(y + rowHeight + kCellPadding);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    cairo_paint(cr);
    for (const Placement& p : placements) {
        const PictureSpec& spec = *p.spec;
        const double w = spec.width * p.scale, h = spec.height * p.scale;
        Checkerboard(cr, p.x, p.y, w, h);
        Canvas canvas(spec.width, spec.height);
        spec.paint(canvas);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, canvas.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string path = spec.path;
        // Drops the first folder. Without a slash, find gives npos, and npos + 1 wraps to 0, which
        // keeps the whole path.
        const std::string name = path.substr(path.find('/') + 1);
        TextStyle label;
        label.pixelSize = 11;
        label.color = {1, 1, 1};
        label.bold = false;
        DrawTextFitted(cr, name.c_str(), p.x + std::max(w, 90.0) / 2, p.y + h + 8, std::max(w, 90.0), label);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

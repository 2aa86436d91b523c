#include "kit/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/Kit.h"
#include "kit/KitLoop.h"
#include "kit/ScreenMapping.h"

namespace {
// Everything here is in points until Scaled.
struct Region {
    int x, y, w, h;
};

constexpr int kMargin = kButtonEdgePoints;
constexpr int kSmallest = kSmallestButtonPoints;
// A thumb-sized button: in the bars beside the screen, beneath it (upright, with
// room to spare) and over the game.
constexpr int kLargestBeside = 72;
constexpr int kLargestBeneath = 88;
constexpr int kLargestOver = 72;
constexpr int kLargestPad = 200;
constexpr int kPauseSize = 56;

int GapFor(int size) { return std::max(6, size / 8); }

bool IsArrow(int action) {
    return action == KEY_UP || action == KEY_DOWN || action == KEY_LEFT || action == KEY_RIGHT;
}

bool Has(const std::vector<int>& actions, int action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

struct Layout {
    std::vector<TouchButtonBox> boxes;
    bool overGame = false;
    void Add(int action, int x, int y, int size) { boxes.push_back({action, x, y, size, overGame}); }
};

// The arrows at the bottom of the region, centred across it: a cross three
// buttons wide where that fits, else a diamond two wide (up and down between the
// columns of left and right). Without a down arrow, left and right sit under up.
// Returns the width used, 0 if even the diamond does not fit.
int PlaceArrows(const std::vector<int>& arrows, Region r, int largest, Layout* out) {
    const bool hasDown = Has(arrows, KEY_DOWN);
    const int rows = hasDown ? 3 : 2;
    auto sizeFor = [&](int columns) {
        int size = std::min(largest, r.h / rows);
        while (size >= kSmallest &&
               (columns * size + (columns - 1) * GapFor(size) > r.w || rows * size + (rows - 1) * GapFor(size) > r.h))
            --size;
        return size;
    };
    int size = sizeFor(3);
    const bool cross = size >= kSmallest;
    if (!cross) size = sizeFor(2);
    if (size < kSmallest) return 0;
    const int gap = GapFor(size), step = size + gap;
    const int width = cross ? 3 * size + 2 * gap : 2 * size + gap;
    const int left = r.x + (r.w - width) / 2;
    const int top = r.y + r.h - (rows * size + (rows - 1) * gap);
    // Columns of left, the middle (up, down) and right, as offsets from `left`.
    const int leftColumn = 0, rightColumn = cross ? 2 * step : step;
    const int middleColumn = cross ? step : (width - size) / 2;
    for (int action : arrows) {
        int x = middleColumn, row = 0;
        if (action == KEY_LEFT) x = leftColumn, row = 1;
        if (action == KEY_RIGHT) x = rightColumn, row = 1;
        if (action == KEY_DOWN) row = 2;
        out->Add(action, left + x, top + row * step, size);
    }
    return width;
}

// The pad: a square at the bottom of the region, centred across it.
int PlacePad(Region r, int largest, Layout* out) {
    const int size = std::min({largest, r.w, r.h});
    if (size < kSmallest) return 0;
    out->Add(kArrowPad, r.x + (r.w - size) / 2, r.y + r.h - size, size);
    return size;
}

// The arrows or the pad, whichever the screen has; the width used (0 if none fit,
// or there are none: `placed` tells).
int PlaceSteering(const std::vector<int>& steering, Region r, int largest, Layout* out, bool* placed) {
    *placed = true;
    if (steering.empty()) return 0;
    const int width = Has(steering, kArrowPad) ? PlacePad(r, kLargestPad, out) : PlaceArrows(steering, r, largest, out);
    *placed = width > 0;
    return width;
}

// The largest button up to `largest` at which n buttons fit the region in rows,
// filled from the bottom, each row centred; false if not even the smallest fits.
bool PlaceGrid(const std::vector<int>& actions, Region r, int largest, Layout* out) {
    const int n = static_cast<int>(actions.size());
    if (n == 0) return true;
    for (int size = largest; size >= kSmallest; --size) {
        const int gap = GapFor(size), step = size + gap;
        const int columns = (r.w + gap) / step, rows = (r.h + gap) / step;
        if (columns < 1 || columns * rows < n) continue;
        const int usedRows = (n + columns - 1) / columns;
        const int usedColumns = std::min(columns, n);
        const int left = r.x + (r.w - (usedColumns * step - gap)) / 2;
        const int top = r.y + r.h - (usedRows * step - gap);
        for (int i = 0; i < n; ++i) out->Add(actions[i], left + (i % columns) * step, top + (i / columns) * step, size);
        return true;
    }
    return false;
}

// Beside the screen: pause at the top of the left bar, the steering under it,
// the rest in the right bar below the page's corner.
bool Beside(const std::vector<int>& steering, const std::vector<int>& others, int w, int h, ScreenBox box,
            Layout* out) {
    const Region left{kMargin, kMargin, box.x - 2 * kMargin, h - 2 * kMargin};
    const int rightX = box.x + box.w + kMargin;
    const Region right{rightX, kPageCornerPoints, w - kMargin - rightX, h - kMargin - kPageCornerPoints};
    if (left.w < kSmallest || right.w < kSmallest) return false;
    const int pause = std::min(kPauseSize, left.w);
    out->Add(kPauseButton, left.x + (left.w - pause) / 2, left.y, pause);
    const int below = pause + GapFor(pause);
    bool placed = false;
    PlaceSteering(steering, {left.x, left.y + below, left.w, left.h - below}, kLargestBeside, out, &placed);
    return placed && PlaceGrid(others, right, kLargestBeside, out);
}

// Beneath the screen (upright): the steering on the left, the rest with pause on
// the right, both from the bottom, leaving the top of the bar to the help lines.
bool Beneath(const std::vector<int>& steering, std::vector<int> others, int w, int h, ScreenBox box, Layout* out) {
    Region bar{kMargin, box.y + box.h + kMargin, w - 2 * kMargin, h - box.y - box.h - 2 * kMargin};
    if (bar.h < kSmallest) return false;
    // Room for the readable copy of the help lines where the bar is tall enough.
    const int copy = kReadableCopyPoints - kMargin;
    if (bar.h >= copy + 3 * kSmallest) bar = {bar.x, bar.y + copy, bar.w, bar.h - copy};
    others.push_back(kPauseButton);
    bool placed = false;
    const int steeringWidth = PlaceSteering(steering, {bar.x, bar.y, bar.w / 2, bar.h}, kLargestBeneath, out, &placed);
    if (!placed) return false;
    const int used = steeringWidth > 0 ? steeringWidth + GapFor(kLargestBeneath) : 0;
    // The steering keeps to the left: the rest take the room right of it.
    const int restX = steering.empty() ? bar.x : std::max(bar.x + used, bar.x + bar.w / 2);
    return PlaceGrid(others, {restX, bar.y, bar.x + bar.w - restX, bar.h}, kLargestBeneath, out);
}

// Over the game, see-through: the steering in its bottom left corner, pause at
// the top right under the page's corner, the rest in two columns under pause.
void Over(const std::vector<int>& steering, const std::vector<int>& others, int w, int h, ScreenBox box,
          Layout* out) {
    out->overGame = true;
    const int size = std::clamp(box.h / 9, kSmallest, kLargestOver);
    const int gap = GapFor(size);
    out->Add(kPauseButton, w - kMargin - size, kPageCornerPoints, size);
    const int top = kPageCornerPoints + size + gap;
    const Region corner{std::max(kMargin, box.x + kMargin), top, std::max(kSmallest, box.w / 3),
                        h - kMargin - top};
    bool placed = false;
    PlaceSteering(steering, corner, size, out, &placed);
    const int columnsWidth = 2 * size + gap;
    PlaceGrid(others, {w - kMargin - columnsWidth, top, columnsWidth, h - kMargin - top}, size, out);
}

TouchButtonBox Scaled(TouchButtonBox b, double pixelsPerPoint) {
    const auto px = [&](int v) { return static_cast<int>(std::lround(v * pixelsPerPoint)); };
    return {b.action, px(b.x), px(b.y), px(b.size), b.overGame};
}
}  // namespace

std::vector<TouchButtonBox> LayOutTouchButtons(const std::vector<int>& actions, int outputWidth, int outputHeight,
                                               double pixelsPerPoint) {
    std::vector<TouchButtonBox> out;
    if (outputWidth <= 0 || outputHeight <= 0 || !(pixelsPerPoint > 0)) return out;
    const int w = static_cast<int>(outputWidth / pixelsPerPoint), h = static_cast<int>(outputHeight / pixelsPerPoint);
    std::vector<int> steering, others;
    for (int action : actions) (IsArrow(action) || action == kArrowPad ? steering : others).push_back(action);

    const ScreenBox box = FitScreen(w, h);
    Layout layout;
    if (!Beside(steering, others, w, h, box, &layout)) {
        layout = {};
        if (!Beneath(steering, others, w, h, box, &layout)) {
            layout = {};
            Over(steering, others, w, h, box, &layout);
        }
    }
    for (const TouchButtonBox& b : layout.boxes) out.push_back(Scaled(b, pixelsPerPoint));
    return out;
}

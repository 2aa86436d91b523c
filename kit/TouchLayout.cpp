#include "kit/TouchLayout.h"

#include <algorithm>

#include "kit/Kit.h"
#include "kit/ScreenMapping.h"

namespace {
struct Region {
    int x, y, w, h;
};

bool IsArrow(int action) {
    return action == KEY_UP || action == KEY_DOWN || action == KEY_LEFT || action == KEY_RIGHT;
}

// A button fills most of its cell; the rest is the gap that keeps two apart.
TouchButtonBox Button(int action, int cellX, int cellY, int cell, bool overGame) {
    const int gap = std::max(2, cell / 10);
    return {action, cellX + gap / 2, cellY + gap / 2, cell - gap, overGame};
}

// The arrows as a cross in the region's bottom middle, up above down.
void PlaceCross(const std::vector<int>& arrows, Region r, int cell, bool overGame, std::vector<TouchButtonBox>* out) {
    const int left = r.x + (r.w - 3 * cell) / 2;
    const int top = r.y + r.h - 3 * cell;
    // Without a down arrow, left and right sit in its row, under up.
    const bool hasDown = std::find(arrows.begin(), arrows.end(), KEY_DOWN) != arrows.end();
    for (int action : arrows) {
        int column = 1, row = hasDown ? 1 : 2;
        if (action == KEY_UP) row = hasDown ? 0 : 1;
        if (action == KEY_DOWN) row = 2;
        if (action == KEY_LEFT) column = 0;
        if (action == KEY_RIGHT) column = 2;
        out->push_back(Button(action, left + column * cell, top + row * cell, cell, overGame));
    }
}

// The largest cell up to maxCell at which n buttons fit the region; 0 if none of
// at least minCell does.
int GridCell(int n, Region r, int minCell, int maxCell) {
    for (int cell = maxCell; cell >= minCell; --cell) {
        if ((r.w / cell) * (r.h / cell) >= n) return cell;
    }
    return 0;
}

// Row by row from the region's bottom, each row filled from its right.
void PlaceGrid(const std::vector<int>& actions, Region r, int cell, bool overGame, std::vector<TouchButtonBox>* out) {
    const int columns = std::max(1, r.w / cell);
    const int rows = (static_cast<int>(actions.size()) + columns - 1) / columns;
    const int usedColumns = std::min(columns, static_cast<int>(actions.size()));
    const int left = r.x + (r.w - usedColumns * cell) / 2;
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
        const int row = i / columns, column = i % columns;
        const int y = r.y + r.h - (rows - row) * cell;
        out->push_back(Button(actions[i], left + column * cell, y, cell, overGame));
    }
}
}  // namespace

std::vector<TouchButtonBox> LayOutTouchButtons(const std::vector<int>& actions, int outputWidth, int outputHeight) {
    std::vector<TouchButtonBox> out;
    if (actions.empty() || outputWidth <= 0 || outputHeight <= 0) return out;
    std::vector<int> arrows, others;
    for (int action : actions) (IsArrow(action) ? arrows : others).push_back(action);

    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    // A fingertip: a ninth of the window's short side, at most twice that.
    const int minCell = std::max(24, std::min(outputWidth, outputHeight) / 9);
    const int maxCell = minCell * 2;
    const int sideBar = box.x;
    const int bottomBar = outputHeight - (box.y + box.h);

    if (sideBar >= minCell) {
        const Region left{0, 0, sideBar, outputHeight};
        const Region right{box.x + box.w, 0, outputWidth - (box.x + box.w), outputHeight};
        if (!arrows.empty()) PlaceCross(arrows, left, std::min(maxCell, std::min(left.w, left.h) / 3), false, &out);
        const int cell = GridCell(static_cast<int>(others.size()), right, minCell, maxCell);
        if (cell > 0 || others.empty()) {
            if (!others.empty()) PlaceGrid(others, right, cell, false, &out);
            return out;
        }
        out.clear();
    } else if (bottomBar >= minCell) {
        const Region bar{0, box.y + box.h, outputWidth, bottomBar};
        int crossWidth = 0;
        if (!arrows.empty()) {
            const int cell = std::min(maxCell, std::min(bar.h, bar.w / 2) / 3);
            crossWidth = 3 * cell;
            PlaceCross(arrows, {bar.x, bar.y, crossWidth, bar.h}, cell, false, &out);
        }
        const Region rest{bar.x + crossWidth, bar.y, bar.w - crossWidth, bar.h};
        const int cell = GridCell(static_cast<int>(others.size()), rest, minCell, maxCell);
        if (cell > 0 || others.empty()) {
            if (!others.empty()) PlaceGrid(others, rest, cell, false, &out);
            return out;
        }
        out.clear();
    }
    // No room beside the game: over its bottom corners, the cross on the left and
    // the rest in a column on the right.
    const int cell = std::max(minCell, box.h / 9);
    if (!arrows.empty()) PlaceCross(arrows, {box.x, box.y, 3 * cell, box.h}, cell, true, &out);
    if (!others.empty()) {
        const Region column{box.x + box.w - 2 * cell, box.y, 2 * cell, box.h};
        PlaceGrid(others, column, cell, true, &out);
    }
    return out;
}

// Cutting pictures with see-through parts (turns, lines of text) into bands of pieces;
// see DrawPieces.h.
#include "kit/DrawPieces.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kit_internal {
namespace {

// What SDL's software renderer spends, in instructions (counted with callgrind on the
// sandbox's crates): a blended and an unblended copy call's own work however small,
// a pixel blended (a part-see-through one costs three times an opaque one, so this
// is their mix), a see-through pixel it reads and skips, and a pixel copied.
constexpr long kCallCost = 750;
constexpr long kCopyCallCost = 1000;
constexpr long kBlendedPixelCost = 11;
constexpr long kSkippedPixelCost = 8;
constexpr long kCopiedPixelCost = 3;

constexpr int kBandHeights[] = {2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};

// Where a row's pixels have alpha: [first, end), and its longest run of fully
// opaque pixels, [opaqueFirst, opaqueEnd). All zero for a see-through row. `gaps`:
// some pixel between first and end is see-through (as between letters).
struct RowReach {
    int first = 0, end = 0;
    int opaqueFirst = 0, opaqueEnd = 0;
    bool gaps = false;
};

RowReach ReachOf(const std::uint32_t* row, int w) {
    RowReach reach;
    int first = 0;
    while (first < w && (row[first] >> 24) == 0) ++first;
    if (first == w) return reach;
    int end = w;
    while ((row[end - 1] >> 24) == 0) --end;
    reach.first = first;
    reach.end = end;
    for (int x = first; x < end;) {
        if ((row[x] >> 24) != 0xFF) {
            reach.gaps |= (row[x] >> 24) == 0;
            ++x;
            continue;
        }
        int runEnd = x;
        while (runEnd < end && (row[runEnd] >> 24) == 0xFF) ++runEnd;
        if (runEnd - x > reach.opaqueEnd - reach.opaqueFirst) {
            reach.opaqueFirst = x;
            reach.opaqueEnd = runEnd;
        }
        x = runEnd;
    }
    return reach;
}

// The pieces of the picture with `height` rows to a band, appended to `blended` and
// `opaque` when given; returns what SDL would spend on them. Within a band, columns
// with no alpha in any of its rows are left out where the gap saves more than a
// call costs (between the letters of a line of text, say).
long CutIntoBands(const std::uint32_t* pixels, int pitch, const std::vector<RowReach>& rows, int height,
                  std::vector<DrawPiece>* blended, std::vector<DrawPiece>* opaque) {
    long cost = 0;
    const int h = static_cast<int>(rows.size());
    auto add = [](std::vector<DrawPiece>* to, int x, int y, int w, int rowsHigh, bool blend) {
        if (to && w > 0) {
            to->push_back(DrawPiece{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                    static_cast<std::int16_t>(w), static_cast<std::int16_t>(rowsHigh), blend});
        }
    };
    std::vector<char> used;
    for (int bandTop = 0; bandTop < h; bandTop += height) {
        int top = bandTop, bottom = std::min(h, bandTop + height);
        while (top < bottom && rows[top].end == 0) ++top;
        while (bottom > top && rows[bottom - 1].end == 0) --bottom;
        if (top == bottom) continue;
        int left = std::numeric_limits<int>::max(), right = 0;
        int opaqueLeft = 0, opaqueRight = std::numeric_limits<int>::max();
        for (int y = top; y < bottom; ++y) {
            const RowReach& r = rows[y];
            if (r.end == 0) {
                opaqueRight = opaqueLeft;  // a see-through row: nothing is opaque all the way down
                continue;
            }
            left = std::min(left, r.first);
            right = std::max(right, r.end);
            opaqueLeft = std::max(opaqueLeft, r.opaqueFirst);
            opaqueRight = std::min(opaqueRight, r.opaqueEnd);
        }
        const int rowsHigh = bottom - top;
        // The band's columns with alpha in any row, in runs; gaps too narrow to be
        // worth a call of their own are blended (and skipped) with their neighbours.
        // Rows without gaps whose spans overlap, as a turned box's do, leave none.
        bool gapless = true;
        int spanLeft = rows[top].first, spanRight = rows[top].end;
        for (int y = top; y < bottom && gapless; ++y) {
            const RowReach& r = rows[y];
            if (r.end == 0) continue;
            gapless = !r.gaps && r.first <= spanRight && r.end >= spanLeft;
            spanLeft = std::min(spanLeft, r.first);
            spanRight = std::max(spanRight, r.end);
        }
        used.assign(gapless ? 0 : static_cast<std::size_t>(right - left), 0);
        for (int y = top; y < bottom && !gapless; ++y) {
            const RowReach& r = rows[y];
            if (r.end == 0) continue;
            if (!r.gaps) {
                std::fill(used.begin() + (r.first - left), used.begin() + (r.end - left), 1);
                continue;
            }
            const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int x = r.first; x < r.end; ++x) used[x - left] |= (row[x] >> 24) != 0;
        }
        const int widestGap = static_cast<int>(kCallCost / (kSkippedPixelCost * rowsHigh));
        int runStart = left;
        for (int x = left; x < right && !gapless;) {
            if (used[x - left]) {
                ++x;
                continue;
            }
            int gapEnd = x;
            while (gapEnd < right && !used[gapEnd - left]) ++gapEnd;
            if (gapEnd - x > widestGap) {
                add(blended, runStart, top, x - runStart, rowsHigh, true);
                cost += kCallCost + static_cast<long>(x - runStart) * rowsHigh * kBlendedPixelCost;
                runStart = gapEnd;
            }
            x = gapEnd;
        }
        const bool oneRun = runStart == left;
        const long whole = kCallCost + static_cast<long>(right - runStart) * rowsHigh * kBlendedPixelCost;
        const int opaqueWidth = std::max(0, opaqueRight - opaqueLeft);
        const int sides = (opaqueLeft > left ? 1 : 0) + (right > opaqueRight ? 1 : 0);
        const long split = kCallCost * sides + kCopyCallCost +
                           static_cast<long>(right - left - opaqueWidth) * rowsHigh * kBlendedPixelCost +
                           static_cast<long>(opaqueWidth) * rowsHigh * kCopiedPixelCost;
        if (oneRun && opaqueWidth > 0 && split < whole) {
            add(blended, left, top, opaqueLeft - left, rowsHigh, true);
            add(blended, opaqueRight, top, right - opaqueRight, rowsHigh, true);
            add(opaque, opaqueLeft, top, opaqueWidth, rowsHigh, false);
            cost += split;
        } else {
            add(blended, runStart, top, right - runStart, rowsHigh, true);
            cost += whole;
        }
    }
    return cost;
}

}  // namespace

std::vector<DrawPiece> PiecesOf(const std::uint32_t* pixels, int w, int h, int pitchPixels) {
    if (w <= 0 || h <= 0) return {};
    std::vector<RowReach> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[y] = ReachOf(pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels, w);
    // The cheapest band height; the whole picture as one band is among the choices.
    int best = h;
    long bestCost = CutIntoBands(pixels, pitchPixels, rows, h, nullptr, nullptr);
    for (int height : kBandHeights) {
        if (height >= h) break;
        const long cost = CutIntoBands(pixels, pitchPixels, rows, height, nullptr, nullptr);
        if (cost < bestCost) bestCost = cost, best = height;
    }
    std::vector<DrawPiece> pieces, opaque;
    CutIntoBands(pixels, pitchPixels, rows, best, &pieces, &opaque);
    pieces.insert(pieces.end(), opaque.begin(), opaque.end());
    pieces.shrink_to_fit();
    return pieces;
}

}  // namespace kit_internal

// Turning pictures on the CPU, the way SDL's software renderer samples them: the
// destination is scanned pixel by pixel, each pixel centre is turned back into the
// picture in 16.16 fixed point, and the four pixels around it are blended when all
// four lie inside the picture; anything else stays see-through. Quarter turns are
// plain pixel moves. Matching that sampling keeps the kit's kept turns identical to
// what the renderer would draw at the same angle.
#include "kit/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit_internal {
namespace {

// Turns (x, y) about `centre` by the angle whose sine and cosine are given.
void Turn(double x, double y, double sine, double cosine, double cx, double cy, double* outX, double* outY) {
    x -= cx;
    y -= cy;
    *outX = cosine * x - sine * y + cx;
    *outY = sine * x + cosine * y + cy;
}

// -1 unless `degrees` is a whole number of quarter turns; then 0 to 3.
int QuarterTurns(double degrees) {
    const int quarters = static_cast<int>(degrees / 90);
    if (quarters != degrees / 90) return -1;
    return ((quarters % 4) + 4) % 4;
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t CeilDivide(std::int64_t a, std::int64_t b) {  // b > 0
    return -FloorDivide(-a, b);
}

// Narrows [lo, hi] to the x with low <= start + x * step < high.
void KeepWhere(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, std::int64_t* lo,
               std::int64_t* hi) {
    if (step == 0) {
        if (start < low || start >= high) *hi = *lo - 1;
        return;
    }
    if (step > 0) {
        *lo = std::max(*lo, CeilDivide(low - start, step));
        *hi = std::min(*hi, FloorDivide(high - 1 - start, step));
    } else {
        *lo = std::max(*lo, CeilDivide(start - (high - 1), -step));
        *hi = std::min(*hi, FloorDivide(start - low, -step));
    }
}

// One channel (at `shift`) of the blend of four pixels by fractions ex, ey of 65536.
inline std::uint32_t BlendChannel(std::uint32_t c00, std::uint32_t c01, std::uint32_t c10, std::uint32_t c11,
                                  int ex, int ey, int shift) {
    const int a = static_cast<int>((c00 >> shift) & 0xFF), b = static_cast<int>((c01 >> shift) & 0xFF);
    const int c = static_cast<int>((c10 >> shift) & 0xFF), d = static_cast<int>((c11 >> shift) & 0xFF);
    const int top = ((((b - a) * ex) >> 16) + a) & 0xFF;
    const int bottom = ((((d - c) * ex) >> 16) + c) & 0xFF;
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>((((bottom - top) * ey) >> 16) + top)) << shift;
}

#if defined(__SSE2__)
// The same blend on all four channels at once, in 16-bit lanes. A fraction f of
// 65536 does not fit a signed 16-bit lane; multiplying by f - 65536 instead gives
// floor(d * f / 65536) - d, so d is added back where f >= 32768. Exactly the
// scalar result.
//
// The fractions along a row are the low 16 bits of the sample positions: kept in
// lanes and stepped with wrapping 16-bit adds, they need no per-pixel broadcast, and
// their lanes read as signed are f - 65536 exactly where f >= 32768.
struct Fractions {
    __m128i x, y, stepX, stepY;
    Fractions(int sx, int sy, int dx, int dy)
        : x(_mm_set1_epi16(static_cast<short>(sx))),
          y(_mm_set1_epi16(static_cast<short>(sy))),
          stepX(_mm_set1_epi16(static_cast<short>(dx))),
          stepY(_mm_set1_epi16(static_cast<short>(dy))) {}
    void Next() {
        x = _mm_add_epi16(x, stepX);
        y = _mm_add_epi16(y, stepY);
    }
};

// a + floor(d * f / 65536) for the fraction f held in `fraction`'s lanes.
inline __m128i Towards(__m128i a, __m128i d, __m128i fraction) {
    return _mm_add_epi16(a, _mm_add_epi16(_mm_mulhi_epi16(d, fraction), _mm_and_si128(d, _mm_srai_epi16(fraction, 15))));
}

inline std::uint32_t BlendPixel(const std::uint32_t* at, int pitch, const Fractions& f, bool flip) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));            // c00 c01
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + pitch));  // c10 c11
    const __m128i crossed = _mm_unpacklo_epi32(top, bottom);                               // c00 c10 c01 c11
    __m128i left = _mm_unpacklo_epi8(crossed, zero);                                       // c00 c10
    __m128i right = _mm_unpackhi_epi8(crossed, zero);                                      // c01 c11
    if (flip) std::swap(left, right);
    const __m128i rows = Towards(left, _mm_sub_epi16(right, left), f.x);
    const __m128i blended = Towards(rows, _mm_sub_epi16(_mm_srli_si128(rows, 8), rows), f.y);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(blended, blended)));
}
#else
struct Fractions {
    int x, y, stepX, stepY;
    Fractions(int sx, int sy, int dx, int dy) : x(sx & 0xFFFF), y(sy & 0xFFFF), stepX(dx), stepY(dy) {}
    void Next() {
        x = (x + stepX) & 0xFFFF;
        y = (y + stepY) & 0xFFFF;
    }
};

inline std::uint32_t BlendPixel(const std::uint32_t* at, int pitch, const Fractions& f, bool flip) {
    std::uint32_t c00 = at[0], c01 = at[1], c10 = at[pitch], c11 = at[pitch + 1];
    if (flip) {
        std::swap(c00, c01);
        std::swap(c10, c11);
    }
    return BlendChannel(c00, c01, c10, c11, f.x, f.y, 0) | BlendChannel(c00, c01, c10, c11, f.x, f.y, 8) |
           BlendChannel(c00, c01, c10, c11, f.x, f.y, 16) | BlendChannel(c00, c01, c10, c11, f.x, f.y, 24);
}
#endif

// Narrows [lo, hi] to the x whose pixel centre, at offset `across` from the
// centre's column and `down` rows from its row, lies within `reach` of it.
void KeepWithin(double reach, double across, double down, std::int64_t* lo, std::int64_t* hi) {
    const double squared = reach * reach - down * down;
    if (squared < 0) {
        *hi = *lo - 1;
        return;
    }
    const double half = std::sqrt(squared);
    *lo = std::max(*lo, static_cast<std::int64_t>(std::ceil(-half - across)));
    *hi = std::min(*hi, static_cast<std::int64_t>(std::floor(half - across)));
}

// `originX` is the left of the whole turned box: samples along a row step by whole
// 16.16 increments from there, as the renderer's do, so a box cut narrower by
// `reach` still samples exactly where the whole one would.
template <bool kFlip>
void TurnRows(const std::uint32_t* pixels, int w, int h, int pitch, double degrees, const TurnBox& box, int originX,
              std::uint32_t* out, int outPitch, double reach) {
    const double radians = degrees * (M_PI / 180.0);
    // Back from the screen into the picture: the opposite turn.
    const int isin = static_cast<int>(-std::sin(radians) * 65536.0);
    const int icos = static_cast<int>(std::cos(radians) * 65536.0);
    const float centreX = static_cast<float>(w) / 2.0f, centreY = static_cast<float>(h) / 2.0f;
    const int cx = static_cast<int>(centreX * 65536.0), cy = static_cast<int>(centreY * 65536.0);
    constexpr int kHalf = 1 << 15;
    const int lastX = w - 1;
    // Where the four pixels around a sample all lie inside the picture.
    const std::int64_t lowX = kFlip ? (1 << 16) : 0;
    const std::int64_t highX = static_cast<std::int64_t>(kFlip ? w : w - 1) << 16;
    const std::int64_t highY = static_cast<std::int64_t>(h - 1) << 16;
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        const double originSourceX = static_cast<double>(originX) + 0.5 - centreX;
        const double sourceX = static_cast<double>(box.x) + 0.5 - centreX;
        const double sourceY = static_cast<double>(box.y) + y + 0.5 - centreY;
        const int skipped = box.x - originX;
        const int startX = static_cast<int>((icos * originSourceX - isin * sourceY) + cx - kHalf) + skipped * icos;
        const int startY = static_cast<int>((isin * originSourceX + icos * sourceY) + cy - kHalf) + skipped * isin;
        std::int64_t lo = 0, hi = box.w - 1;
        KeepWhere(startX, icos, lowX, highX, &lo, &hi);
        KeepWhere(startY, isin, 0, highY, &lo, &hi);
        if (reach > 0) KeepWithin(reach, sourceX, sourceY, &lo, &hi);
        if (lo > hi) {
            std::memset(row, 0, sizeof(std::uint32_t) * box.w);
            continue;
        }
        std::memset(row, 0, sizeof(std::uint32_t) * lo);
        std::memset(row + hi + 1, 0, sizeof(std::uint32_t) * (box.w - 1 - hi));
        int sx = startX + static_cast<int>(lo) * icos;
        int sy = startY + static_cast<int>(lo) * isin;
        Fractions fractions(sx, sy, icos, isin);
        for (std::int64_t x = lo; x <= hi; ++x, sx += icos, sy += isin, fractions.Next()) {
            int dx = sx >> 16;
            const int dy = sy >> 16;
            if (kFlip) dx = lastX - dx;
            row[x] = BlendPixel(pixels + static_cast<std::ptrdiff_t>(dy) * pitch + dx, pitch, fractions, kFlip);
        }
    }
}

// Quarter turns move whole pixels: column and row of the picture for each box pixel.
void TurnQuarters(const std::uint32_t* pixels, int w, int h, int pitch, int quarters, bool flip, const TurnBox& box,
                  std::uint32_t* out, int outPitch) {
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        for (int x = 0; x < box.w; ++x) {
            int column = x, line = y;
            switch (quarters) {
                case 1: column = y, line = h - 1 - x; break;
                case 2: column = w - 1 - x, line = h - 1 - y; break;
                case 3: column = w - 1 - y, line = x; break;
                default: break;
            }
            if (flip) column = w - 1 - column;
            const bool inside = column >= 0 && column < w && line >= 0 && line < h;
            row[x] = inside ? pixels[static_cast<std::ptrdiff_t>(line) * pitch + column] : 0;
        }
    }
}

}  // namespace

double TurnReach(const std::uint32_t* pixels, int w, int h, int pitchPixels) {
    const double cx = static_cast<float>(w) / 2.0f, cy = static_cast<float>(h) / 2.0f;
    double farthest = -1.0;  // squared
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
        // The farthest pixel of a row is its first or its last with some alpha.
        int first = 0, last = w - 1;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        while ((row[last] >> 24) == 0) --last;
        const double down = y + 0.5 - cy;
        for (const int x : {first, last}) {
            const double across = x + 0.5 - cx;
            farthest = std::max(farthest, across * across + down * down);
        }
    }
    if (farthest < 0) return 0.5;  // nothing to see at all; a positive reach still bounds the turn
    // A turned pixel blends the four pixels whose centres lie within one pixel of its
    // sample on each axis (sqrt(2) away at most); flipped, the renderer reads them
    // one column further over. The rest covers the 16.16 rounding of the sample, far
    // below a tenth of a pixel.
    return std::sqrt(farthest) + 2.5;
}

TurnBox TurnedBox(int w, int h, double degrees, double reach) {
    const double radians = degrees * (M_PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    const double cx = static_cast<float>(w) / 2.0f, cy = static_cast<float>(h) / 2.0f;
    // The picture's corner pixel centres, turned.
    double xs[4], ys[4];
    Turn(0.5, 0.5, sine, cosine, cx, cy, &xs[0], &ys[0]);
    Turn(w - 0.5, 0.5, sine, cosine, cx, cy, &xs[1], &ys[1]);
    Turn(0.5, h - 0.5, sine, cosine, cx, cy, &xs[2], &ys[2]);
    Turn(w - 0.5, h - 0.5, sine, cosine, cx, cy, &xs[3], &ys[3]);
    const int minX = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    const int maxX = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    const int minY = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    const int maxY = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    TurnBox box{minX, minY, maxX - minX, maxY - minY};
    const int quarters = QuarterTurns(degrees);
    if (quarters >= 0) {
        // Rounding can grow the box by a pixel at whole quarter turns: they keep their size.
        box.w = quarters % 2 ? h : w;
        box.h = quarters % 2 ? w : h;
        return box;  // quarter turns move whole pixels over the whole box
    }
    if (reach > 0) {
        const int left = std::max(box.x, static_cast<int>(std::floor(cx - reach)));
        const int top = std::max(box.y, static_cast<int>(std::floor(cy - reach)));
        const int right = std::min(box.x + box.w, static_cast<int>(std::ceil(cx + reach)));
        const int bottom = std::min(box.y + box.h, static_cast<int>(std::ceil(cy + reach)));
        box = TurnBox{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    }
    return box;
}

void TurnPicture(const std::uint32_t* pixels, int w, int h, int pitchPixels, double degrees, bool flip,
                 const TurnBox& box, std::uint32_t* out, int outPitchPixels, double reach) {
    const int quarters = QuarterTurns(degrees);
    if (quarters >= 0) {
        TurnQuarters(pixels, w, h, pitchPixels, quarters, flip, box, out, outPitchPixels);
    } else if (flip) {
        TurnRows<true>(pixels, w, h, pitchPixels, degrees, box, TurnedBox(w, h, degrees).x, out, outPitchPixels, reach);
    } else {
        TurnRows<false>(pixels, w, h, pitchPixels, degrees, box, TurnedBox(w, h, degrees).x, out, outPitchPixels, reach);
    }
}

}  // namespace kit_internal

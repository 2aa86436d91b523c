#pragma once
// Comparing two pictures of the screen (0x00RRGGBB, row by row) while allowing
// what turning a picture by a slightly different angle does: its edges, outer and
// inner, may move by up to one pixel. A pixel that differs is forgiven when its
// colour in one picture lies, channel by channel and within `tolerance`, between
// the darkest and lightest of the nine pixels around the same place in the other:
// a colour a sub-pixel shift can blend from what is there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace screen_compare {

struct Differences {
    int differing = 0;    // pixels not equal at all
    int unexplained = 0;  // differing pixels no one-pixel shift explains, in either direction
    int firstX = -1, firstY = -1;  // the first unexplained pixel
};

inline bool FoundNear(const std::vector<std::uint32_t>& in, int width, int height, int x, int y, std::uint32_t colour,
                      int tolerance) {
    for (int shift : {16, 8, 0}) {
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const int value = static_cast<int>((in[static_cast<std::size_t>(ny) * width + nx] >> shift) & 0xFF);
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        const int wanted = static_cast<int>((colour >> shift) & 0xFF);
        if (wanted < low - tolerance || wanted > high + tolerance) return false;
    }
    return true;
}

inline Differences Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                           int height, int tolerance) {
    Differences result;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (a[at] == b[at]) continue;
            ++result.differing;
            if (FoundNear(b, width, height, x, y, a[at], tolerance) || FoundNear(a, width, height, x, y, b[at], tolerance)) {
                continue;
            }
            if (result.unexplained++ == 0) result.firstX = x, result.firstY = y;
        }
    }
    return result;
}

}  // namespace screen_compare

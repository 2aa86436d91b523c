// Every text reads against what lies right round its letters on the screen as
// drawn: the backdrop and any body's picture that has come to rest behind it (the
// title bodies of the level-selects settle under their help lines), in every
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "kit/KitTesting.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tools/driver/Moments.h"

namespace {

// Long enough for every screen's bodies to have come to rest.
constexpr int kFramesToRest = 420;

double Luminance(std::uint32_t rgb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// Of the pixels two steps out from the text's letters (past their smoothed edge:
// the backdrop, a body, or the text's outline), the share that stands apart from
// the text's colour by a contrast of at least 3; -1 when no letter is found, or
// nothing round them differs from them (a line in the backdrop's own colour, as the
// opening's white prompt on white is meant to be, showing only over a picture).
double ReadableShare(const std::vector<std::uint32_t>& screen, const kit_test::DrawCall& text) {
    int width = 0, height = 0;
    if (!kit_test::MeasureText(text.what, text.size, &width, &height)) return -1;
    const int x1 = std::max(0, text.x1 - 3), y1 = std::max(0, text.y1 - 3);
    const int x2 = std::min(kScreenWidth, text.x1 + width + 3), y2 = std::min(kScreenHeight, text.y1 + height + 3);
    if (x1 >= x2 || y1 >= y2) return -1;
    auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y) * kScreenWidth + x]; };
    auto ink = [&](int x, int y) { return Near(at(x, y), text.colour, 24); };
    // Distance to the nearest letter pixel, in steps of 8 neighbours, up to 3.
    const int w = x2 - x1, h = y2 - y1;
    std::vector<int> distance(static_cast<std::size_t>(w) * h, 3);
    int letters = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (!ink(x, y)) continue;
            ++letters;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < x1 || ny < y1 || nx >= x2 || ny >= y2) continue;
                    int& d = distance[static_cast<std::size_t>(ny - y1) * w + (nx - x1)];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
            }
        }
    }
    if (letters == 0) return -1;
    int around = 0, readable = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (distance[static_cast<std::size_t>(y - y1) * w + (x - x1)] != 2) continue;
            ++around;
            if (Contrast(at(x, y), text.colour) >= 3.0) ++readable;
        }
    }
    return around == 0 ? -1 : static_cast<double>(readable) / around;
}

// Every text of the frame drawn now, in every language, against the screen as drawn.
int ExpectEveryTextReadable(GameHarness& h, const std::string& where, double leastReadable) {
    int measured = 0;
    for (const std::string& language : AvailableLanguages()) {
        SCOPED_TRACE(where + " in " + language);
        UseLanguage(language);
        const DrawnFrame frame = DrawFrames(h);
        const std::vector<std::uint32_t> screen = kit_test::ReadScreen();
        EXPECT_EQ(screen.size(), static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        if (screen.size() != static_cast<std::size_t>(kScreenWidth) * kScreenHeight) break;
        for (const kit_test::DrawCall& text : frame.Texts()) {
            const double share = ReadableShare(screen, text);
            if (share < 0) continue;
            ++measured;
            EXPECT_GE(share, leastReadable) << "\"" << text.what << "\" at (" << text.x1 << ", " << text.y1
                                            << "): only " << share * 100 << " % of its surroundings read";
        }
    }
    UseLanguage(kOwnLanguage);
    return measured;
}

TEST(TextsContrast, EveryLineOfEveryScreenReadsOverWhatHasComeToRestBehindIt) {
    // The share of a line's surroundings that must stand apart from it: a few
    // letters' edges may cross a picture of the line's own shade (the main menu's
    // olive line over a cloud reads at 89 %), a word may not be lost in one (the
    // rolling level-select's black F2 and F4 lines over its disc read at 73 to 82 %
    // without their outline).
    constexpr double kLeastReadable = 0.85;
    int measured = 0;
    for (const ScreenRow& row : ScreenTable()) {
        GameHarness h;
        h.GoTo(row.id);
        h.Frames(kFramesToRest);
        measured += ExpectEveryTextReadable(h, "screen " + std::to_string(row.id), kLeastReadable);
    }
    // The sandbox full of crates, with its line saying so over them.
    GameHarness h;
    FillSandbox(h);
    h.Frames(kFramesToRest);
    measured += ExpectEveryTextReadable(h, "the full sandbox", kLeastReadable);
    EXPECT_GT(measured, 100) << "too few texts were found on the screens to have looked at them";
}

}  // namespace

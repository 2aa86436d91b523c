#pragma once
// The texts of one frame compared with a list: every text the player should see
// (string, place, colour, size) and no other. The failure lists what differs and
// everything that was drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DrawnFrame.h"

struct ExpectedText {
    std::string text;
    int x, y;
    int colour;  // 0xRRGGBB
    int size;
};

inline ::testing::AssertionResult DrewExactlyTexts(const DrawnFrame& frame, const std::string& screen,
                                                   const std::vector<ExpectedText>& expected) {
    std::vector<kit_test::DrawCall> drawn = frame.Texts();
    std::string missing;
    for (const ExpectedText& e : expected) {
        bool found = false;
        for (auto it = drawn.begin(); it != drawn.end(); ++it) {
            if (it->what == e.text && it->x1 == e.x && it->y1 == e.y &&
                (it->colour & 0xFFFFFF) == e.colour && it->size == e.size) {
                drawn.erase(it);
                found = true;
                break;
            }
        }
        if (!found) {
            char line[64];
            std::snprintf(line, sizeof line, "\" at (%d, %d), colour #%06X, size %d\n", e.x, e.y,
                          e.colour, e.size);
            missing += "  missing: \"" + e.text + line;
        }
    }
    if (missing.empty() && drawn.empty()) return ::testing::AssertionSuccess();
    std::string extra;
    for (const auto& call : drawn) extra += "  not expected: " + kit_test::Describe(call) + "\n";
    std::string all;
    for (const auto& call : frame.Texts()) all += "    " + kit_test::Describe(call) + "\n";
    return ::testing::AssertionFailure() << screen << ":\n"
                                         << missing << extra << "  texts drawn:\n"
                                         << all;
}

#pragma once
// What the player saw in one frame, read from the kit's draw log: the texts,
// pictures and lines in the order they were drawn, with lookups that tests use
// to say "くりあ is on the plate" rather than how the code drew it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/DrawLog.h"
#include "tools/driver/PlayDriver.h"

class DrawnFrame {
public:
    explicit DrawnFrame(std::vector<kit_test::DrawCall> calls) : calls_(std::move(calls)) {}

    const std::vector<kit_test::DrawCall>& Calls() const { return calls_; }

    // Every call of one kind, in drawing order.
    std::vector<kit_test::DrawCall> OfKind(kit_test::DrawKind kind) const {
        std::vector<kit_test::DrawCall> found;
        for (const auto& call : calls_)
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    // The pictures that really showed (a bad handle or an empty clip draws nothing), in order.
    std::vector<kit_test::DrawCall> ShownPictures() const {
        std::vector<kit_test::DrawCall> shown;
        for (const auto& call : calls_)
            if (call.kind == kit_test::DrawKind::Picture && call.drawn) shown.push_back(call);
        return shown;
    }
    // Index of the first call of this kind, or -1.
    int IndexOf(kit_test::DrawKind kind) const {
        for (std::size_t i = 0; i < calls_.size(); ++i)
            if (calls_[i].kind == kind) return static_cast<int>(i);
        return -1;
    }
    std::vector<kit_test::DrawCall> Texts() const { return OfKind(kit_test::DrawKind::Text); }
    std::vector<kit_test::DrawCall> Segments() const { return OfKind(kit_test::DrawKind::Segment); }
    // Pictures drawn from one path (the game's own spelling, backslashes and all).
    std::vector<kit_test::DrawCall> PicturesOf(const std::string& path) const {
        std::vector<kit_test::DrawCall> found;
        for (const auto& call : calls_)
            if (call.kind == kit_test::DrawKind::Picture && call.what == path) found.push_back(call);
        return found;
    }
    // The first text call with exactly this string, or nullptr.
    const kit_test::DrawCall* Text(const std::string& text) const {
        for (const auto& call : calls_)
            if (call.kind == kit_test::DrawKind::Text && call.what == text) return &call;
        return nullptr;
    }
    bool HasText(const std::string& text) const { return Text(text) != nullptr; }
    // Index of the first call matching, or -1 (for "drawn after" checks).
    int IndexOfPicture(const std::string& path) const {
        for (std::size_t i = 0; i < calls_.size(); ++i)
            if (calls_[i].kind == kit_test::DrawKind::Picture && calls_[i].what == path) return static_cast<int>(i);
        return -1;
    }

    // The whole frame, one call a line, for failure messages.
    std::string Dump() const {
        std::string all;
        for (const auto& call : calls_) all += "  " + kit_test::Describe(call) + "\n";
        return all;
    }

private:
    std::vector<kit_test::DrawCall> calls_;
};

// Runs n frames of the game and returns what the last of them drew.
inline DrawnFrame DrawFrames(PlayDriver& game, int n = 1) {
    if (n > 1) game.Frames(n - 1);
    kit_test::StartDrawLog();
    game.Frames(1);
    kit_test::StopDrawLog();
    return DrawnFrame(kit_test::TakeDrawLog());
}

// A text drawn at exactly this place, with a readable failure listing every text drawn.
inline ::testing::AssertionResult DrewTextAt(const DrawnFrame& frame, const std::string& text, int x, int y) {
    for (const auto& call : frame.Texts())
        if (call.what == text && call.x1 == x && call.y1 == y) return ::testing::AssertionSuccess();
    std::string texts;
    for (const auto& call : frame.Texts()) texts += "  " + kit_test::Describe(call) + "\n";
    return ::testing::AssertionFailure() << "\"" << text << "\" not drawn at (" << x << ", " << y
                                         << "); texts drawn:\n"
                                         << texts;
}

// The picture the frame's blind revealed: the first picture drawn over the whole screen
// after the screen was captured, other than the capture itself; "" when no blind ran.
inline std::string BlindTarget(const DrawnFrame& frame) {
    bool captured = false;
    for (const auto& call : frame.Calls()) {
        if (call.kind == kit_test::DrawKind::Capture) captured = true;
        if (captured && call.kind == kit_test::DrawKind::Picture && !call.what.empty() && call.x1 == 0 &&
            call.y1 == 0)
            return call.what;
    }
    return "";
}

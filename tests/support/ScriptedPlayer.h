#pragma once
// What a scripted player needs to play a level as a person does: it sees only what
// the frame drew (where each picture was drawn, what the plate says) and acts only
// through the keys and the mouse, each key held down for at least one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"

namespace scripted {

// One body followed on the screen by its picture. Bodies are drawn turned about their
// centre, so the drawn point is the body's centre in whole pixels; the speed is taken
// over the last few frames, as an eye judges it (one frame's whole pixels are too coarse).
class SeenBody {
public:
    // Reads the index-th picture drawn from `picture` (in drawing order); false when
    // the frame drew no such picture.
    bool Read(const DrawnFrame& frame, const std::string& picture, int index = 0) {
        const auto calls = frame.PicturesOf(picture);
        if (static_cast<int>(calls.size()) <= index) return false;
        See(static_cast<float>(calls[index].x1), static_cast<float>(calls[index].y1));
        return true;
    }
    void See(float px, float py) {
        if (!seen) history.assign(kSpan + 1, {px, py});
        history.insert(history.begin(), {px, py});
        history.resize(kSpan + 1);
        x = px;
        y = py;
        vx = (history.front().x - history.back().x) / kSpan;
        vy = (history.front().y - history.back().y) / kSpan;
        seen = true;
    }

    float x = 0, y = 0;
    float vx = 0, vy = 0;  // pixels per frame
    bool seen = false;

private:
    struct Point {
        float x, y;
    };
    static constexpr int kSpan = 3;
    std::vector<Point> history;
};

// The word on the outcome plate: "くりあ", "あうと", or "" while there is none.
inline std::string PlateWord(const DrawnFrame& frame) {
    for (const char* word : {"くりあ", "あうと"})
        if (frame.HasText(word)) return word;
    return "";
}

// The demolition score drawn on the plate ("73％"), or -1 while no score is shown.
inline int PlateScore(const DrawnFrame& frame) {
    for (const auto& text : frame.Texts()) {
        const std::string& s = text.what;
        if (s.size() > 3 && s.compare(s.size() - 3, 3, "％") == 0) return std::atoi(s.c_str());
    }
    return -1;
}

// The player's hands on the keyboard. A tap holds its key for `holdFrames` frames
// (at least one, so that the game sees it down whenever it samples) and lets go.
// Held keys stay down until let go. Call Step() once before every frame.
class Hands {
public:
    explicit Hands(GameHarness& harness) : h(harness) {}
    ~Hands() { LetGoOfAll(); }

    void Tap(int key, int holdFrames = 1) {
        if (IsDown(key)) return;
        h.Press(key);
        down.push_back({key, std::max(holdFrames, 1)});
    }
    // Holds the key from now on (held: true) or lets go of it.
    void Hold(int key, bool held) {
        if (held && !IsDown(key)) {
            h.Press(key);
            down.push_back({key, -1});
        } else if (!held && IsDown(key)) {
            h.Release(key);
            std::erase_if(down, [key](const Key& k) { return k.key == key; });
        }
    }
    bool IsDown(int key) const {
        return std::any_of(down.begin(), down.end(), [key](const Key& k) { return k.key == key; });
    }
    // Counts the frame down for tapped keys and lets go of those held long enough.
    void Step() {
        for (Key& k : down) {
            if (k.framesLeft > 0 && --k.framesLeft == 0) h.Release(k.key);
        }
        std::erase_if(down, [](const Key& k) { return k.framesLeft == 0; });
    }
    void LetGoOfAll() {
        for (const Key& k : down) h.Release(k.key);
        down.clear();
    }

private:
    struct Key {
        int key;
        int framesLeft;  // -1: held until let go
    };
    GameHarness& h;
    std::vector<Key> down;
};

// How one attempt went, as the screen showed it.
struct Outcome {
    std::string word;  // the plate's word, or the score's text for demolition
    bool won = false;
    int frames = 0;    // frames played until the plate showed, or until given up
};

// Plays frame by frame: before each frame the player looks at the last one drawn and
// may act; stops when `finished` says the plate tells the outcome, or after maxFrames.
// The player is given each drawn frame; it returns nothing and acts through its hands.
inline Outcome Play(GameHarness& h, int maxFrames, const std::function<void(const DrawnFrame&, int frame)>& look,
                    const std::function<bool(const DrawnFrame&, Outcome*)>& finished) {
    Outcome outcome;
    DrawnFrame last({});
    for (int frame = 0; frame < maxFrames; ++frame) {
        look(last, frame);
        last = DrawFrames(h, 1);
        outcome.frames = frame + 1;
        if (finished(last, &outcome)) return outcome;
    }
    return outcome;
}

// The rolling and weightlessness plate: finished when a word is on it, won on くりあ.
inline bool PlateDecides(const DrawnFrame& frame, Outcome* outcome) {
    outcome->word = PlateWord(frame);
    outcome->won = outcome->word == "くりあ";
    return !outcome->word.empty();
}

// A summary of many attempts for a failure message and for the record: wins out of
// plays, and the fewest, middle and most frames the wins took.
class Tally {
public:
    void Add(const std::string& style, const Outcome& o) {
        lines += "  " + style + ": " + (o.word.empty() ? std::string("nothing decided") : o.word) + " after " +
                 std::to_string(o.frames) + " frames\n";
        ++played;
        if (o.won) winFrames.push_back(o.frames);
    }
    int Wins() const { return static_cast<int>(winFrames.size()); }
    int Played() const { return played; }
    std::string Report() const {
        std::vector<int> sorted = winFrames;
        std::sort(sorted.begin(), sorted.end());
        std::string s = "won " + std::to_string(Wins()) + " of " + std::to_string(played);
        if (!sorted.empty())
            s += ", frames to win " + std::to_string(sorted.front()) + " / " +
                 std::to_string(sorted[sorted.size() / 2]) + " / " + std::to_string(sorted.back()) +
                 " (fewest / median / most)";
        return s + "\n" + lines;
    }

private:
    int played = 0;
    std::vector<int> winFrames;
    std::string lines;
};

}  // namespace scripted

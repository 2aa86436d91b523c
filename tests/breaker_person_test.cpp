// Every demolition level won (80 % of the blocks down) by a player with a person's
// limits (PersonPlayer.h): it waits until the ball rests, points where the level's
// plan says, and its pointer lands up to 8 pixels off; it sees the pointer and the
// ball a fifth of a second late and moves its hand ten times a second at most. By
// the mouse and by the pad's stick and A (full and half speed) and by a finger
// dragged from the ball and lifted (full speed); ten people a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/PersonPlayer.h"

namespace {

using person::Device;
using person::Pace;
using scripted::SeenBody;

const char* const kBall = "picture\\game1\\鉄球.bmp";
constexpr int kWinningScore = 80;

// Where a person aims: a point of the structure's drawn outline (0 its left or top
// edge, 1 its right or bottom edge, below 0 above it), pulled this far from the ball.
struct Aim {
    float acrossX, downY;
    int pull;
};

struct LevelCase {
    const char* name;
    int key, form;
    std::vector<std::string> blockPictures;
    Aim aim;
};

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

Box StructureOutline(const DrawnFrame& frame, const std::vector<std::string>& pictures) {
    Box box;
    for (const std::string& picture : pictures) {
        for (const auto& call : frame.PicturesOf(picture)) {
            box.left = std::min(box.left, static_cast<float>(call.x1));
            box.right = std::max(box.right, static_cast<float>(call.x1));
            box.top = std::min(box.top, static_cast<float>(call.y1));
            box.bottom = std::max(box.bottom, static_cast<float>(call.y1));
        }
    }
    return box;
}

bool SameScene(const DrawnFrame& a, const DrawnFrame& b) {
    const auto pa = a.ShownPictures(), pb = b.ShownPictures();
    if (pa.size() != pb.size()) return false;
    for (size_t i = 0; i < pa.size(); ++i)
        if (pa[i].x1 != pb[i].x1 || pa[i].y1 != pb[i].y1) return false;
    return true;
}

// One person's throw at one level, by one device.
class Thrower {
public:
    Thrower(GameHarness& h, person::Fingers& fingers, Pace pace, std::uint32_t seed)
        : h(h), fingers(fingers), pace(pace), noise(seed) {}

    scripted::Outcome Play(const LevelCase& level) {
        scripted::Outcome outcome;
        // Wait until nothing has moved for half a second, then a reaction longer.
        DrawnFrame last = DrawFrames(h, 1);
        int stillFor = 0;
        for (int pass = 0; stillFor < 30 && pass < 600; ++pass) {
            DrawnFrame now = DrawFrames(h, 1);
            stillFor = SameScene(now, last) ? stillFor + 1 : 0;
            last = std::move(now);
        }
        h.Frames(pace.ReactPasses() + noise.Between(0, pace.BeatPasses() * 3));
        SeenBody ball;
        if (!ball.Read(last, kBall)) return outcome;
        const Box box = StructureOutline(last, level.blockPictures);
        const float tx = box.left + level.aim.acrossX * (box.right - box.left);
        const float ty = box.top + level.aim.downY * (box.bottom - box.top);
        const float d = std::hypot(tx - ball.x, ty - ball.y);
        float nx, ny;
        noise.InDisc(person::kAimSpread, &nx, &ny);
        aimX = ball.x + (tx - ball.x) / d * level.aim.pull + nx;
        aimY = ball.y + (ty - ball.y) / d * level.aim.pull + ny;
        switch (fingers.Kind()) {
            case Device::Keys: ByMouse(); break;
            case Device::Touch: ByFinger(ball); break;
            case Device::Pad: ByStick(); break;
        }
        // Read the board once nothing has moved for a second.
        int score = -1;
        stillFor = 0;
        last = DrawFrames(h, 1);
        int watched = 0;
        for (; watched < 1500 && !(score >= 0 && stillFor >= 60); ++watched) {
            DrawnFrame now = DrawFrames(h, 1);
            stillFor = SameScene(now, last) ? stillFor + 1 : 0;
            score = scripted::PlateScore(now);
            last = std::move(now);
        }
        outcome.frames = watched;
        if (score >= 0) outcome.word = std::to_string(score) + "%";
        outcome.won = score >= kWinningScore;
        return outcome;
    }

private:
    int X() const { return static_cast<int>(std::lround(aimX)); }
    int Y() const { return static_cast<int>(std::lround(aimY)); }
    int Beats(int n) { return pace.BeatPasses() * n; }

    // The cursor lands at the aim, rests there a beat or two, the button goes down for a beat.
    void ByMouse() {
        h.MoveMouse(X(), Y());
        h.Frames(Beats(noise.Between(1, 2)));
        h.PressMouse(MOUSE_LEFT);
        h.Frames(Beats(1));
        h.ReleaseMouse(MOUSE_LEFT);
    }
    // Down on the ball, dragged out to the aim over a few beats, lifted there.
    void ByFinger(const SeenBody& ball) {
        float dx, dy;
        noise.InDisc(person::kAimSpread, &dx, &dy);
        const kit_test::WindowPoint on = kit_test::WindowPointOf(static_cast<int>(ball.x + dx), static_cast<int>(ball.y + dy));
        const kit_test::WindowPoint to = kit_test::WindowPointOf(X(), Y());
        kit_test::TouchDown(1, on.x, on.y);
        h.Frames(Beats(1));
        const int steps = noise.Between(3, 6);
        for (int i = 1; i <= steps; ++i) {
            kit_test::TouchMove(1, on.x + (to.x - on.x) * i / steps, on.y + (to.y - on.y) * i / steps);
            h.Frames(Beats(1));
        }
        h.Frames(Beats(noise.Between(1, 2)));
        kit_test::TouchUp(1, to.x, to.y);
    }
    // The stick tilted toward the aim for a beat, let go, and the cursor watched a
    // reaction time before the next nudge; A once it has landed near the aim.
    void ByStick() {
        for (int nudge = 0; nudge < 60; ++nudge) {
            const float ex = aimX - static_cast<float>(h.App().Input().MouseX());
            const float ey = aimY - static_cast<float>(h.App().Input().MouseY());
            if (std::hypot(ex, ey) <= 3.0f) break;
            kit_test::SetPadStick(fingers.Pad(), kit_test::PadStick::Left, Tilt(ex), Tilt(ey));
            h.Frames(Beats(1));
            kit_test::SetPadStick(fingers.Pad(), kit_test::PadStick::Left, 0, 0);
            h.Frames(pace.ReactPasses());
        }
        fingers.Set(KEY_RETURN, true);
        h.Frames(Beats(1));
        fingers.Set(KEY_RETURN, false);
    }
    // The tilt that carries the cursor about this far in a beat (the cursor's speed
    // goes with the square of the tilt, 12 pixels a pass at full tilt).
    int Tilt(float pixels) const {
        const float perPass = std::min(12.0f, std::fabs(pixels) / pace.BeatPasses());
        if (perPass < 0.5f) return 0;
        const float share = std::sqrt(perPass / 12.0f);
        const int value = 7000 + static_cast<int>(share * (32767 - 7000));
        return pixels < 0 ? -value : value;
    }

    GameHarness& h;
    person::Fingers& fingers;
    Pace pace;
    person::Noise noise;
    float aimX = 0, aimY = 0;
};

constexpr int kPeople = 10;

person::Wins PlayAt(const LevelCase& level, Device device, int percent, std::string* log) {
    person::Wins wins;
    for (int seed = 1; seed <= kPeople; ++seed) {
        GameHarness h(static_cast<std::uint32_t>(seed));
        person::Fingers fingers(h, device);
        h.MoveMouse(0, 0);
        h.GoTo(FORM_BREAKER_MENU);
        h.Frames(1);
        if (device == Device::Touch) fingers.WakeTouch(450, 300);
        EXPECT_TRUE(fingers.HoldUntilScreen(level.key, level.form));
        Thrower someone(h, fingers, Pace{percent}, static_cast<std::uint32_t>(seed * 100 + percent));
        const scripted::Outcome o = someone.Play(level);
        ++wins.played;
        wins.won += o.won ? 1 : 0;
        *log += "  " + std::to_string(percent) + "%, person " + std::to_string(seed) + ": " +
                (o.word.empty() ? std::string("no board") : o.word) + "\n";
    }
    return wins;
}

void PlayLevel(const LevelCase& level, Device device) {
    std::string log;
    const person::Wins full = PlayAt(level, device, 100, &log);
    // The slower speeds change only how many passes a person's reaction and beat
    // span: the keys play them, and the pad, whose presses come in by a way of their own.
    const bool bothSpeeds = device != Device::Touch;
    const person::Wins half = bothSpeeds ? PlayAt(level, device, 50, &log) : person::Wins{};
    const std::string line = person::Line(std::string("demolition-") + level.name, device, Speeds(bothSpeeds, full, half));
    std::printf("%s\n", line.c_str());
    EXPECT_TRUE(person::EnoughAt(100, full)) << line << "\n" << log;
    if (bothSpeeds) EXPECT_TRUE(person::EnoughAt(50, half)) << line << "\n" << log;
}

// The plans: level 1 and 2 hard at the structure's lower middle; level 3 lobbed just
// over the plate in front of the stacks; level 4 just over the bricks' middle.
const LevelCase kLevel1{"1", KEY_F1, ScreenNamed("demolition-1"), {"picture\\game1\\S1\\S1ブロック.bmp"}, {0.5f, 0.8f, 185}};
const LevelCase kLevel2{"2", KEY_F2, ScreenNamed("demolition-2"),
                        {"picture\\game1\\S2\\ブロック1.bmp", "picture\\game1\\S2\\ブロック2.bmp",
                         "picture\\game1\\S2\\ブロック3.bmp", "picture\\game1\\S2\\ブロック4.bmp",
                         "picture\\game1\\S2\\ブロック5.bmp", "picture\\game1\\S2\\ブロック6.bmp",
                         "picture\\game1\\S2\\ブロック7.bmp"},
                        {0.5f, 0.5f, 170}};
const LevelCase kLevel3{"3", KEY_F3, ScreenNamed("demolition-3"), {"picture\\game1\\S3\\ブロック1.bmp"}, {0.5f, -1.6f, 150}};
const LevelCase kLevel4{"4", KEY_F4, ScreenNamed("demolition-4"), {"picture\\game1\\S4\\レンガブロック.bmp"}, {0.5f, -0.5f, 170}};

class BreakerPerson : public ::testing::TestWithParam<Device> {};

TEST_P(BreakerPerson, Level1) { PlayLevel(kLevel1, GetParam()); }
TEST_P(BreakerPerson, Level2) { PlayLevel(kLevel2, GetParam()); }
// Level 3 (base friction 0.35 -> 0.05): on the grippier base the lob just over the plate
// won 5 of 10 at full speed and 4 of 10 at half (touch 5 of 10), since after one good lob
// in two the lower stack's bottom rows stayed put. Now 7, 9 and 7 of 10.
TEST_P(BreakerPerson, Level3) { PlayLevel(kLevel3, GetParam()); }
TEST_P(BreakerPerson, Level4) { PlayLevel(kLevel4, GetParam()); }

INSTANTIATE_TEST_SUITE_P(By, BreakerPerson, ::testing::Values(Device::Keys, Device::Touch, Device::Pad),
                         [](const auto& info) { return std::string(person::DeviceName(info.param)); });

}  // namespace

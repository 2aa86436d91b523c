// Every demolition level can be won by a player who reads the key help and the
// tutorial: bring the cursor near the wrecking ball, aim the yellow line at the
// structure, click, and read the share of fallen blocks on the board. A score of at
// least 80 % counts as a win. The scripted player sees only what is drawn (where the
// ball and the blocks are, the line, the board's figure) and uses only the mouse.
// Players differ in where on the structure they aim and how far they pull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using scripted::SeenBody;

const char* const kBall = "picture\\game1\\鉄球.bmp";
constexpr int kWinningScore = 80;
constexpr int kThrowReach = 200;  // the aim line shows only closer than this

// Where a player aims: a point of the structure's outline as drawn (0 is its left or
// top edge, 1 its right or bottom edge, below 0 above it), and how far from the ball
// the cursor is pulled toward that point: the farther, the harder the throw.
struct Aim {
    const char* style;
    float acrossX, downY;
    int pull;
};

struct LevelCase {
    const char* name;
    int form;
    std::vector<std::string> blockPictures;  // what the structure is drawn with
    std::vector<Aim> aims;
    std::vector<std::uint32_t> seeds;  // one game per seed and aim
    int mustWin;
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

// Everything drawn where it was drawn the frame before: the scene has come to rest.
bool SameScene(const DrawnFrame& a, const DrawnFrame& b) {
    const auto pa = a.ShownPictures(), pb = b.ShownPictures();
    if (pa.size() != pb.size()) return false;
    for (size_t i = 0; i < pa.size(); ++i) {
        if (pa[i].x1 != pb[i].x1 || pa[i].y1 != pb[i].y1) return false;
    }
    return true;
}

// One throw: wait until the ball rests on its stand, aim, click once, then watch the
// board until the scene has been still for a second. The outcome's word is the
// board's figure.
scripted::Outcome PlayOneThrow(GameHarness& h, const LevelCase& level, const Aim& aim) {
    scripted::Outcome outcome;
    h.MoveMouse(0, 0);
    h.GoTo(level.form);
    SeenBody ball;
    DrawnFrame last = DrawFrames(h, 1);
    int stillFor = 0, frame = 1;
    for (; stillFor < 30 && frame < 600; ++frame) {
        DrawnFrame now = DrawFrames(h, 1);
        stillFor = SameScene(now, last) ? stillFor + 1 : 0;
        last = std::move(now);
    }
    if (!ball.Read(last, kBall)) return outcome;
    const Box box = StructureOutline(last, level.blockPictures);
    const float tx = box.left + aim.acrossX * (box.right - box.left);
    const float ty = box.top + aim.downY * (box.bottom - box.top);
    const float d = std::hypot(tx - ball.x, ty - ball.y);
    const int cx = static_cast<int>(std::lround(ball.x + (tx - ball.x) / d * aim.pull));
    const int cy = static_cast<int>(std::lround(ball.y + (ty - ball.y) / d * aim.pull));
    h.MoveMouse(cx, cy);
    const DrawnFrame aiming = DrawFrames(h, 2);  // the game reads the cursor after a frame is shown
    EXPECT_EQ(aiming.Segments().size(), 1u) << "no aim line at " << cx << ", " << cy;
    h.PressMouse(MOUSE_LEFT);
    h.Frames(2);
    h.ReleaseMouse(MOUSE_LEFT);
    frame += 4;
    // The board may show while the ball is still in the air above the screen; its
    // figure then follows blocks that fall later. Read it once nothing has moved for a second.
    int score = -1;
    stillFor = 0;
    last = DrawFrames(h, 1);
    for (int watched = 0; watched < 1500 && !(score >= 0 && stillFor >= 60); ++watched, ++frame) {
        DrawnFrame now = DrawFrames(h, 1);
        stillFor = SameScene(now, last) ? stillFor + 1 : 0;
        score = scripted::PlateScore(now);
        last = std::move(now);
    }
    outcome.frames = frame;
    if (score >= 0) outcome.word = std::to_string(score) + "%";
    outcome.won = score >= kWinningScore;
    return outcome;
}

void PlayEveryStyle(const LevelCase& level) {
    scripted::Tally tally;
    for (std::uint32_t seed : level.seeds) {
        for (const Aim& aim : level.aims) {
            GameHarness h(seed);
            tally.Add(std::string(aim.style) + ", seed " + std::to_string(seed), PlayOneThrow(h, level, aim));
        }
    }
    std::printf("demolition %s: %s", level.name, tally.Report().c_str());
    EXPECT_GE(tally.Wins(), level.mustWin) << tally.Report();

    // Left alone nothing falls: the board never shows, and no block leaves.
    GameHarness idle(level.seeds.front());
    idle.MoveMouse(0, 0);
    idle.GoTo(level.form);
    const DrawnFrame untouched = DrawFrames(idle, 900);
    EXPECT_EQ(scripted::PlateScore(untouched), -1) << "a board with no throw";
}

const LevelCase kLevel1{
    "level 1",
    ScreenNamed("demolition-1"),
    {"picture\\game1\\S1\\S1ブロック.bmp"},
    {
        {"low, hard", 0.5f, 0.8f, 190},
        {"middle, hard", 0.5f, 0.5f, 190},
        {"bottom, hard", 0.5f, 1.0f, 190},
        {"low, firm", 0.5f, 0.8f, 160},
        {"middle, firm", 0.5f, 0.5f, 160},
        {"top, hard", 0.5f, 0.0f, 190},
    },
    {1},
    4,
};

const LevelCase kLevel2{
    "level 2",
    ScreenNamed("demolition-2"),
    {"picture\\game1\\S2\\ブロック1.bmp", "picture\\game1\\S2\\ブロック2.bmp", "picture\\game1\\S2\\ブロック3.bmp",
     "picture\\game1\\S2\\ブロック4.bmp", "picture\\game1\\S2\\ブロック5.bmp", "picture\\game1\\S2\\ブロック6.bmp",
     "picture\\game1\\S2\\ブロック7.bmp"},
    {
        {"middle, hard", 0.5f, 0.5f, 190},
        {"middle, firm", 0.5f, 0.5f, 150},
        {"middle, softer", 0.5f, 0.5f, 120},
        {"a little low, firm", 0.5f, 0.65f, 150},
        {"a little high, hard", 0.5f, 0.35f, 190},
        {"left of middle, hard", 0.35f, 0.5f, 190},
        {"right of middle, firm", 0.65f, 0.5f, 170},
        {"a little low, hard", 0.5f, 0.65f, 190},
    },
    {1},
    6,
};

const LevelCase kLevel3{
    "level 3",
    ScreenNamed("demolition-3"),
    {"picture\\game1\\S3\\ブロック1.bmp"},
    {
        {"lob just over the plate, hard", 0.5f, -1.5f, 190},
        {"lob just over the plate, firm", 0.5f, -1.5f, 170},
        {"lob just over the plate, softer", 0.5f, -1.5f, 150},
        {"lob just over the plate, soft", 0.5f, -1.5f, 130},
        {"lob a little higher, hard", 0.5f, -1.75f, 190},
        {"lob a little higher, firm", 0.5f, -1.75f, 170},
        {"lob a little higher, softer", 0.5f, -1.75f, 150},
        {"lob a little higher, soft", 0.5f, -1.75f, 130},
    },
    {1},
    5,
};

const LevelCase kLevel4{
    "level 4",
    ScreenNamed("demolition-4"),
    {"picture\\game1\\S4\\レンガブロック.bmp"},
    {
        {"just over the middle, hard", 0.5f, -0.5f, 190},
        {"just over the middle, firm", 0.5f, -0.5f, 150},
        {"just over the left part, hard", 0.3f, -0.5f, 190},
        {"over the left part, hard", 0.3f, -0.75f, 190},
        {"over the left part, firm", 0.3f, -0.75f, 150},
    },
    {1, 2, 3, 4, 5, 6},
    24,
};

TEST(BreakerPlay, Level2IsWonByMostAimsAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel2); }

// Level 3 (base 400 -> 320 wide, centred 270 -> 240, friction 1.0 -> 0.05): a lob just
// over the plate brings the stacks down, but onto a grippy ledge right of them (best
// one throw of 80 % in 150). Lower plates, a higher stand, slicker or lighter pieces
// each won at most 2 of 10; a base no wider than the stacks and less grippy lets the
// pieces slide off. At friction 0.35 the lower stack's bottom rows still stayed after
// two lobs in three (33 % of the throws that bring the stacks down won); at 0.05, 61 %.
// Level 4 (plate area in front of the stand 200..400 -> 200..320 high): a plate low in
// front of the stand sent every lob back in 3 of 8 arrangements (best 66 % over the
// old aims); kept above the ball's way up it leaves a lob just over the bricks open.
TEST(BreakerPlay, Level3IsWonByMostAimsAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel3); }
TEST(BreakerPlay, Level4IsWonByMostAimsAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel4); }

// Level 1 (base 400 -> 340 wide, inside the pyramid's foot, friction 0.5 -> 0.02): the
// ball rides over the lowest rows and the top falls back down, so with a grippy base
// 12 to 17 blocks stayed whatever the aim (best 78 %). Slick blocks on a slick base won
// most aims but could creep for good; a narrower, slick or tilted base alone, a higher
// or lower stand, lighter or slick blocks each won at most half. On a slick base just
// inside the foot the grippy heap slides off in lumps.
TEST(BreakerPlay, Level1IsWonByMostAimsAndNeverWhenLeftAlone) { PlayEveryStyle(kLevel1); }

}  // namespace

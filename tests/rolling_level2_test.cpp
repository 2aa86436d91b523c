// Level 2 can be won as it is laid out: the rod keeps the rival within 500 pixels of
// the dummy, so the way out is not past the left edge but down past the left floor's
// end, once the rival has been dragged down to that floor and pushes the block off.
// A player does it with the keys alone by reading the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_Level2.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/RollingFixture.h"
#include "tests/support/ScriptedPlayer.h"

using namespace rolling_test;

namespace {

class RollingLevelTwo : public ::testing::Test {
protected:
    void SetUp() override {
        h.GoTo(ScreenNamed("rolling-2"));
        h.Frames(1);
    }
    RollingGame_Level2& Stage() { return h.FormAs<RollingGame_Level2>(ScreenNamed("rolling-2")); }

    // Steers the dummy ball toward (x, y) for some frames, as a player's pushes would:
    // a few newtons at most, along the floor and ledges, never holding it in the air.
    void MoveDummy(int x, int y, int frames) {
        for (int i = 0; i < frames && !Stage().decided; ++i) {
            const BodySnapshot dummy = h.Body(Stage().dummyBallId);
            const float fx = std::clamp((x - dummy.xPx) * 0.02f - dummy.vxPx * 0.004f, -3.0f, 3.0f);
            const float fy = std::clamp((y - dummy.yPx) * 0.02f - dummy.vyPx * 0.004f, -3.0f, 3.0f);
            h.World().PushBody(Stage().dummyBallId, fx, fy, 0.0f);
            h.Frames(1);
        }
    }
    GameHarness h;
};

TEST_F(RollingLevelTwo, LeftAloneEverythingComesToRestUndecided) {
    h.Frames(600);
    EXPECT_FALSE(Stage().decided);
    EXPECT_TRUE(h.World().AreBodiesSettled()) << "nothing is still moving that could decide it later";
}

TEST_F(RollingLevelTwo, DummyToTheWallThenFarRightThenBackDragsTheRivalOff) {
    // Off its ledge to the floor and against the wall: the rival comes down the left
    // ledges; far to the right: it is dragged off the lower ledge onto the left floor;
    // back to the wall: it shoves the block off the floor's end and falls after it.
    // The far point and the pace may vary: each combination wins.
    struct Plan {
        int farX;
        int legs[4];  // frames of each leg before the last
    };
    const Plan plans[] = {
        {760, {120, 180, 240, 300}},
        {830, {120, 180, 240, 300}},
        {800, {100, 150, 200, 250}},
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE("far point " + std::to_string(plan.farX) + ", first leg " +
                     std::to_string(plan.legs[0]) + " frames");
        h.Tap(KEY_RETURN);
        MoveDummy(700, 115, plan.legs[0]);
        MoveDummy(700, 490, plan.legs[1]);
        MoveDummy(540, 490, plan.legs[2]);
        EXPECT_FALSE(Stage().decided);
        MoveDummy(plan.farX, 490, plan.legs[3]);
        EXPECT_GT(h.Body(Stage().rivalBallId).yPx, 440) << "the rival is down on the left floor";
        MoveDummy(505, 490, 400);
        EXPECT_TRUE(Stage().cleared);
        EXPECT_FALSE(Stage().playerOut);
        EXPECT_GT(h.Body(Stage().rivalBallId).yPx, 600) << "gone below the screen";
    }
}

// A player at the keyboard who reads the screen: push the dummy one way or the other
// along the floor, rolling with one tap of Left or Right at a time, and hop over it
// with one tap of Up whenever it has to be pushed from its other side. The legs go
// wall, far right, wall, far right ...: to the wall brings the rival down the left
// ledges, far right drags it onto the left floor, back to the wall makes it shove the
// block off the floor's end and fall after it. The plan sees only what is drawn.
class ScreenReadingPlayer {
public:
    // How fast the player taps, and how far right the dummy goes to drag the rival down.
    struct Style {
        int tapEvery;
        float farSide;
    };
    explicit ScreenReadingPlayer(Style style) : style_(style) {}

    // Plays one frame: reads the drawn balls, taps at most one key, and says what the
    // plate shows ("" while undecided).
    std::string Frame(GameHarness& h) {
        if (held_) {
            h.Release(held_);
            held_ = 0;
        }
        if (seen_) Decide();
        if (key_) {
            h.Press(key_);
            held_ = key_;
            lastTap_ = frame_;
            key_ = 0;
        }
        const DrawnFrame drawn = DrawFrames(h, 1);
        ++frame_;
        seen_ = player_.Read(drawn, "picture\\game2\\プレイヤ.bmp") && dummy_.Read(drawn, "picture\\game2\\ダミー丸.bmp");
        return scripted::PlateWord(drawn);
    }
    void ReleaseKeys(GameHarness& h) {
        if (held_) h.Release(held_);
        held_ = 0;
    }

private:
    void Decide() {
        const bool dummyOnFloor = dummy_.y > 470;
        const bool playerOnFloor = player_.y > 470;
        const float target = leg_ % 2 == 0 ? kWallSide : style_.farSide;
        // The dummy first has to come off the player's ledge: push it right.
        const int dir = !dummyOnFloor ? 1 : (target > dummy_.x ? 1 : -1);
        if (dummyOnFloor) {
            const bool reached = dir > 0 ? dummy_.x >= target - 5 : dummy_.x <= target + 5;
            const float progress = dir > 0 ? dummy_.x - best_ : best_ - dummy_.x;
            if (progress > 2) {
                best_ = dummy_.x;
                lastProgress_ = frame_;
            }
            // A leg ends where it was going, or where the rod or a wall holds the dummy.
            if (reached || frame_ - lastProgress_ > kStuckFrames) {
                ++leg_;
                best_ = dummy_.x;
                lastProgress_ = frame_;
            }
        }
        if (frame_ - lastTap_ < style_.tapEvery) return;
        const bool behindDummy = dir > 0 ? player_.x < dummy_.x : player_.x > dummy_.x;
        if (behindDummy || !dummyOnFloor) {
            // Pressed against the dummy, a rolling ball only jams it: when it stops
            // giving way, hop and come down on its shoulder.
            const float gap = std::fabs(dummy_.x - player_.x);
            if (dummyOnFloor && playerOnFloor && gap < 66 && frame_ - lastProgress_ > kJamFrames &&
                frame_ - lastShoulderHop_ > kJamFrames) {
                lastShoulderHop_ = frame_;
                key_ = KEY_UP;
                return;
            }
            Roll(dir);
            return;
        }
        // On the wrong side: run at the dummy and hop over it, backing off for a run-up
        // when too close to get going.
        const int toward = dummy_.x > player_.x ? 1 : -1;
        const float gap = std::fabs(dummy_.x - player_.x);
        const float speedToward = player_.vx * toward;
        if (gap < kHopGap && playerOnFloor && speedToward > 1.0f) {
            key_ = KEY_UP;
            return;
        }
        if (gap < kHopGap + 40 && speedToward < 1.0f && playerOnFloor) backingOff_ = true;
        if (backingOff_ && gap > kHopGap + 60) backingOff_ = false;
        Roll(backingOff_ ? -toward : toward);
    }
    // One tap toward `dir`, unless the ball already rolls that way fast enough.
    void Roll(int dir) {
        if (player_.vx * dir < kTopSpeed) key_ = dir > 0 ? KEY_RIGHT : KEY_LEFT;
    }

    static constexpr float kWallSide = 505;  // the dummy against the middle wall
    static constexpr float kHopGap = 90;
    static constexpr float kTopSpeed = 2.5f;  // pixels per frame
    static constexpr int kStuckFrames = 120;
    static constexpr int kJamFrames = 40;

    Style style_;
    scripted::SeenBody player_, dummy_;
    bool seen_ = false;
    bool backingOff_ = false;
    int lastShoulderHop_ = -1000;
    int frame_ = 0, lastTap_ = -100, lastProgress_ = 0, leg_ = 0;
    float best_ = 0;
    int held_ = 0, key_ = 0;
};

TEST(RollingLevelTwoByKeys, AScreenReadingPlanOfTapsWinsForMostPlayersAndLeftAloneNothingIsDecided) {
    // Players differ in how fast they tap and how far right they take the dummy; each
    // style meets the stage differently. Most must win with the keys alone; left alone
    // the stage must never be decided, neither way.
    const ScreenReadingPlayer::Style styles[] = {
        {5, 720}, {6, 720}, {7, 720}, {8, 720}, {6, 700}, {6, 740}, {7, 760}, {5, 740},
    };
    constexpr int kFrameLimit = 3000;  // 50 seconds of play
    int wins = 0;
    std::string outcomes;
    // GAME_RECORD_REPLAYS names a folder to keep the first style's game in (see
    // recorded_games_test.cpp).
    const char* recordInto = std::getenv("GAME_RECORD_REPLAYS");
    for (const auto& style : styles) {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-2"));
        std::string why;
        if (recordInto && &style == &styles[0])
            EXPECT_TRUE(h.App().RecordTo(std::string(recordInto) + "/rolling-level2-win.replay", &why)) << why;
        h.Tap(KEY_RETURN);
        ScreenReadingPlayer player(style);
        std::string plate;
        int frame = 0;
        for (; frame < kFrameLimit && plate.empty(); ++frame) plate = player.Frame(h);
        player.ReleaseKeys(h);
        if (recordInto && &style == &styles[0]) {
            h.Frames(30);
            EXPECT_TRUE(h.App().FinishRecording(&why)) << why;
        }
        if (plate == "くりあ") ++wins;
        outcomes += "a tap every " + std::to_string(style.tapEvery) + " frames, far point " +
                    std::to_string(static_cast<int>(style.farSide)) + ": " +
                    (plate.empty() ? "undecided" : plate) + " after " + std::to_string(frame) + " frames\n";
    }
    std::printf("rolling level 2: won %d of %zu\n%s", wins, std::size(styles), outcomes.c_str());
    EXPECT_GE(wins, 6) << outcomes;

    GameHarness idle;
    idle.GoTo(ScreenNamed("rolling-2"));
    idle.Tap(KEY_RETURN);
    for (int frame = 0; frame < kFrameLimit; frame += 300) {
        const DrawnFrame drawn = DrawFrames(idle, 300);
        ASSERT_FALSE(drawn.HasText("くりあ") || drawn.HasText("あうと")) << "decided after " << frame + 300
                                                                           << " frames of doing nothing";
    }
}

}  // namespace

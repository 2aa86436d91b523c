// Every rolling stage won by a player with a person's limits (PersonPlayer.h): it sees
// the balls a fifth of a second late and taps at most once every two beats (down for
// a beat, up for a beat), each tap one push, as the tutorial teaches: → and ← roll the
// ball, ↑ hops, tapping ↑ again hops higher. Ten people a stage with their own timing
// and their own points to act at: by the keys and by the pad's d-pad at full and at
// half speed, by the on-screen buttons at full speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_VS.h"
#include "tests/support/PersonPlayer.h"

namespace {

using person::Device;
using person::Pace;
using scripted::SeenBody;

constexpr const char* kPlayerPicture = "picture\\game2\\プレイヤ.bmp";
constexpr const char* kRivalPicture = "picture\\game2\\赤丸.bmp";
constexpr const char* kDummyPicture = "picture\\game2\\ダミー丸.bmp";

// The rolling controls act on a key going down, so a person's tap is a beat down and
// a beat up: a key asked for in the beat after a tap waits a beat.
class TapPlan : public person::Plan {
public:
    explicit TapPlan(Pace pace) : pace(pace), lead(static_cast<float>(pace.ReactPasses())) {}

    void Watch(const DrawnFrame& seen) override {
        ++pass;
        player.Read(seen, kPlayerPicture);
        rival.Read(seen, kRivalPicture);
        Look(seen);
    }
    std::vector<int> Decide(person::Noise& noise) override {
        if (tappedLastBeat) {
            tappedLastBeat = false;
            return {};
        }
        if (!player.seen || !rival.seen) return {};
        const int key = Choose(noise);
        if (key == 0) return {};
        tappedLastBeat = true;
        return {key};
    }

protected:
    // The stage's own plan: the key to tap this beat, or 0.
    virtual int Choose(person::Noise& noise) = 0;
    virtual void Look(const DrawnFrame&) {}
    // Where a seen ball is by now, judged from how it moved.
    float NowX(const SeenBody& b) const { return b.x + b.vx * lead; }
    float Seconds(float s) const { return static_cast<float>(pace.Passes(s)); }

    Pace pace;
    float lead;
    int pass = 0;  // passes seen
    SeenBody player, rival;

private:
    bool tappedLastBeat = false;
};

// Level 1: the rival settles left of the player; roll at it tapping on through the hit
// so that it runs up the tilted ledge and over; a run that falls short is taken again
// from further back.
class RunUp : public TapPlan {
public:
    RunUp(Pace pace, person::Noise& noise) : TapPlan(pace), turnAt(noise.Uniform(620, 670)) {}

protected:
    int Choose(person::Noise&) override {
        const bool bothAtRest = player.y > 420 && rival.y > 420 && std::abs(rival.vx) < 0.5f && std::abs(player.vx) < 0.5f;
        if (phase == Phase::Waiting) {
            if (bothAtRest) phase = player.x - rival.x > 200 ? Phase::Charging : Phase::BackingOff;
            return 0;
        }
        if (phase == Phase::BackingOff && player.x > turnAt) phase = Phase::Charging;
        if (phase == Phase::Charging && player.x - rival.x < 70 && std::abs(rival.vx) < 0.5f) {
            phase = Phase::Waiting;
            return 0;
        }
        if (phase == Phase::BackingOff) return player.vx > 4.0f ? 0 : KEY_RIGHT;
        return KEY_LEFT;
    }

private:
    enum class Phase { Waiting, BackingOff, Charging };
    float turnAt;
    Phase phase = Phase::Waiting;
};

// Level 2: push the dummy to the middle wall, far right, back to the wall ...: to the
// wall brings the rival down the left ledges, far right drags it onto the left floor,
// back to the wall makes it shove the block off and fall after it. Pushing from the
// wrong side, hop over the dummy, or come down on top of it and roll on: its top turns
// the other way, so it rolls out from under the ball the way it has to go.
// One tap sets the ball rolling briskly, so this player taps and watches what the tap
// did before the next (tapping on only while leaning on the dummy), brakes with the
// other arrow before the ledge's end and before the post at the right floor's end, and
// hops as the dummy comes near rather than once it is there. A push to the wall stops
// once the rival is on the lowest ledge; once the rival is down, every push is to the wall.
class DummyLegs : public TapPlan {
public:
    DummyLegs(Pace pace, person::Noise& noise)
        : TapPlan(pace), farSide(noise.Uniform(700, 740)), watchFor(Seconds(noise.Uniform(0.3f, 0.4f))) {}

protected:
    void Look(const DrawnFrame& seen) override { dummy.Read(seen, kDummyPicture); }
    int Choose(person::Noise&) override {
        const int key = Next();
        if (key == KEY_LEFT || key == KEY_RIGHT) lastRoll = pass;
        if (key == KEY_UP) lastHop = pass;
        return key;
    }

private:
    // This beat's tap, or 0.
    int Next() {
        if (!dummy.seen) return 0;
        if (secondHop) {
            secondHop = false;
            return KEY_UP;
        }
        const bool dummyOnFloor = dummy.y > 470;
        const bool playerOnFloor = player.y > 470;
        const bool onLedge = player.y < 200;
        // The rival down on the left floor: from now on only back to the wall.
        if (rival.y > kRivalDown) rivalDown = true;
        const float target = leg % 2 == 0 || rivalDown ? kWallSide : farSide;
        const int dir = !dummyOnFloor ? 1 : (target > dummy.x ? 1 : -1);
        if (dummyOnFloor) {
            // Toward the wall only until the rival has come down to the lowest ledge:
            // pushed on, it jams there and leaves no room beside the wall to get round.
            const bool rivalOnLowestLedge = !rivalDown && rival.y > kLowestLedge;
            const bool reached = dir > 0 ? dummy.x >= target - 5 : dummy.x <= target + 5 || rivalOnLowestLedge;
            const float progress = dir > 0 ? dummy.x - best : best - dummy.x;
            if (progress > 2) {
                best = dummy.x;
                lastProgress = pass;
            }
            if (reached || pass - lastProgress > kStuckPasses) {
                ++leg;
                best = dummy.x;
                lastProgress = pass;
            }
        }
        // Brakes first: off the ledge's end or over the post at speed is out.
        const bool watched = pass - lastRoll >= watchFor;
        if (watched && onLedge && player.vx > 1.5f && NowX(player) > kLedgeEnd) return KEY_LEFT;
        if (watched && playerOnFloor && player.vx > 1.5f && NowX(player) > kPostSide &&
            (player.x > dummy.x || !dummyOnFloor))
            return KEY_LEFT;
        // On top of the dummy: roll on over it, which turns it the way it has to go.
        const bool perched = dummyOnFloor && !playerOnFloor && player.y < dummy.y - 10 &&
                             std::hypot(dummy.x - player.x, dummy.y - player.y) < kPerchReach;
        if (perched) {
            backingOff = false;
            return Roll(-dir);
        }
        const bool behindDummy = dir > 0 ? player.x < dummy.x : player.x > dummy.x;
        if (behindDummy || !dummyOnFloor) {
            const float gap = std::fabs(dummy.x - player.x);
            if (dummyOnFloor && playerOnFloor && gap < 66 && pass - lastProgress > kJamPasses &&
                pass - lastShoulderHop > kJamPasses) {
                lastShoulderHop = pass;
                return KEY_UP;
            }
            return Roll(dir);
        }
        const int toward = dummy.x > player.x ? 1 : -1;
        const float gap = std::fabs(dummy.x - NowX(player));
        const float speedToward = player.vx * toward;
        // The next chance to tap comes two beats on: hop now if by then it would be too late.
        const float nextGap = gap - speedToward * 2 * pace.BeatPasses();
        if (playerOnFloor && speedToward > 1.0f && gap > kTouching && nextGap < kHopGap &&
            pass - lastHop > kHopWait) {
            // With room beyond it, a second tap in the air carries the ball over; close to
            // the post or the wall one hop only, to come down on top of it.
            const float landing = dummy.x + toward * kHopGap;
            secondHop = landing > kWallSide && landing < kPostSide;
            return KEY_UP;
        }
        if (gap < kHopGap + 40 && speedToward < 1.0f && playerOnFloor) backingOff = true;
        if (backingOff && gap > kHopGap + 60) backingOff = false;
        return Roll(backingOff ? -toward : toward);
    }

    // A tap toward dir once the last one has shown and the ball has slowed.
    int Roll(int dir) const {
        // Leaning on the dummy nothing runs away: tap on.
        const bool leaning =
            std::hypot(dummy.x - player.x, dummy.y - player.y) < kLeaning && std::fabs(player.vx) < 1.0f;
        if (!leaning && pass - lastRoll < watchFor) return 0;
        return player.vx * dir < kTopSpeed ? (dir > 0 ? KEY_RIGHT : KEY_LEFT) : 0;
    }
    static constexpr float kWallSide = 505;
    static constexpr float kRivalDown = 470;
    static constexpr float kLowestLedge = 290;
    static constexpr float kLedgeEnd = 585;
    static constexpr float kPostSide = 735;
    static constexpr float kHopGap = 70;
    static constexpr float kTouching = 58;
    static constexpr float kTopSpeed = 2.5f;
    static constexpr int kStuckPasses = 120;
    static constexpr int kJamPasses = 40;
    static constexpr int kHopWait = 40;
    static constexpr float kPerchReach = 68;
    static constexpr float kLeaning = 64;
    float farSide;
    float watchFor;
    SeenBody dummy;
    bool backingOff = false, secondHop = false, rivalDown = false;
    int lastShoulderHop = -1000, lastProgress = 0, leg = 0;
    int lastRoll = -1000, lastHop = -1000;
    float best = 0;
};

// Level 3: keep from rolling down the right arm, watch the rival roll down the left arm
// to the bolt, and hop as it bounces back, hopping on while it rolls off. The player is
// checked with Left as soon as it is seen creeping right (a pixel in three frames), not
// once it rolls: the stopper's kick turns a creep into a run, and a ball that hops while
// running right flies out over the right-hand wall.
class HopAsItBounces : public TapPlan {
public:
    HopAsItBounces(Pace pace, person::Noise& noise)
        : TapPlan(pace), jumpAt(noise.Uniform(350, 400)), upTaps(noise.Between(2, 4)) {}

protected:
    int Choose(person::Noise&) override {
        if (upTapsLeft == 0 && !jumped && NowX(rival) > jumpAt && rival.vx > 0) {
            upTapsLeft = upTaps;
            jumped = true;
        }
        if (upTapsLeft > 0) {
            --upTapsLeft;
            return KEY_UP;
        }
        if (!jumped && player.vx > kCreep) return KEY_LEFT;
        return 0;
    }

private:
    static constexpr float kCreep = 0.2f;  // pixels per frame: any movement the eye can see
    float jumpAt;
    int upTaps;
    int upTapsLeft = 0;
    bool jumped = false;
};

// Versus: keep to the foot of a bumper and, as the rival comes within reach, roll into
// it head-on; the heavy rival runs up over the player and out over the bumper.
class MeetAtABumper : public TapPlan {
public:
    MeetAtABumper(Pace pace, person::Noise& noise) : TapPlan(pace), meetTaps(noise.Between(1, 3)) {}

protected:
    int Choose(person::Noise&) override {
        const float px = NowX(player), rx = NowX(rival);
        const int towardRival = rx > px ? KEY_RIGHT : KEY_LEFT;
        const float bumperSide = px > 450 ? kRightFoot : kLeftFoot;
        if (std::abs(rx - px) < kReach && pass - lastMeeting > 40) {
            meetTapsLeft = meetTaps;
            lastMeeting = pass;
        }
        if (meetTapsLeft > 0) {
            --meetTapsLeft;
            return towardRival;
        }
        if (std::abs(px - bumperSide) > 20) return px < bumperSide ? KEY_RIGHT : KEY_LEFT;
        return 0;
    }

private:
    static constexpr float kLeftFoot = 140, kRightFoot = 760, kReach = 100;
    int meetTaps;
    int meetTapsLeft = 0;
    int lastMeeting = -1000;
};

struct StageCase {
    const char* name;
    int key, form;
    int maxPasses;
    std::unique_ptr<TapPlan> (*plan)(Pace, person::Noise&);
};

template <class P>
std::unique_ptr<TapPlan> Make(Pace pace, person::Noise& noise) {
    return std::make_unique<P>(pace, noise);
}

constexpr int kPeople = 10;

person::Wins PlayAt(const StageCase& stage, Device device, int percent, std::string* log) {
    person::Wins wins;
    for (int seed = 1; seed <= kPeople; ++seed) {
        GameHarness h(static_cast<std::uint32_t>(seed));
        person::Fingers fingers(h, device);
        h.GoTo(FORM_ROLLING_MENU);
        h.Frames(1);
        if (device == Device::Touch) fingers.WakeTouch(450, 300);
        EXPECT_TRUE(fingers.HoldUntilScreen(stage.key, stage.form));
        const Pace pace{percent};
        person::Person someone(h, fingers, pace, static_cast<std::uint32_t>(seed * 100 + percent));
        const std::unique_ptr<TapPlan> plan = stage.plan(pace, someone.Rng());
        const scripted::Outcome o = someone.Play(*plan, stage.maxPasses);
        ++wins.played;
        wins.won += o.won ? 1 : 0;
        *log += "  " + std::to_string(percent) + "%, person " + std::to_string(seed) + ": " +
                (o.word.empty() ? std::string("nothing decided") : o.word) + " after " + std::to_string(o.frames) +
                " passes\n";
    }
    return wins;
}

void PlayStage(const StageCase& stage, Device device) {
    std::string log;
    const person::Wins full = PlayAt(stage, device, 100, &log);
    // The slower speeds change only how many passes a person's reaction and beat
    // span: the keys play them, and the pad, whose presses come in by a way of their own.
    const bool bothSpeeds = device != Device::Touch;
    const person::Wins half = bothSpeeds ? PlayAt(stage, device, 50, &log) : person::Wins{};
    const std::string line = person::Line(std::string("rolling-") + stage.name, device, Speeds(bothSpeeds, full, half));
    std::printf("%s\n", line.c_str());
    EXPECT_TRUE(person::EnoughAt(100, full)) << line << "\n" << log;
    if (bothSpeeds) EXPECT_TRUE(person::EnoughAt(50, half)) << line << "\n" << log;
}

const StageCase kLevel1{"1", KEY_F1, ScreenNamed("rolling-1"), 1800, Make<RunUp>};
// Level 2 takes a person a minute or more at full speed: up to two minutes a try.
const StageCase kLevel2{"2", KEY_F2, ScreenNamed("rolling-2"), 7200, Make<DummyLegs>};
const StageCase kLevel3{"3", KEY_F3, ScreenNamed("rolling-3"), 900, Make<HopAsItBounces>};
const StageCase kVersus{"versus", KEY_F4, ScreenNamed("rolling-versus"), RollingGame_VS::kBoutFrames + 10, Make<MeetAtABumper>};

class RollingPerson : public ::testing::TestWithParam<Device> {};

TEST_P(RollingPerson, Level1) { PlayStage(kLevel1, GetParam()); }
TEST_P(RollingPerson, Level2) { PlayStage(kLevel2, GetParam()); }
TEST_P(RollingPerson, Level3) { PlayStage(kLevel3, GetParam()); }
TEST_P(RollingPerson, Versus) { PlayStage(kVersus, GetParam()); }

INSTANTIATE_TEST_SUITE_P(By, RollingPerson, ::testing::Values(Device::Keys, Device::Touch, Device::Pad),
                         [](const auto& info) { return std::string(person::DeviceName(info.param)); });

}  // namespace

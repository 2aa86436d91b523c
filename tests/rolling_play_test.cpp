// The rolling stages played as a person does: the scripted player sees only the plate,
// and taps the arrow keys, each held down for one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/ScreenRow.h"
#include "games/rolling/RollingGame_VS.h"
#include "tests/support/RollingFixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using scripted::Hands;

constexpr const char* kPlayerPicture = "picture\\game2\\プレイヤ.bmp";
constexpr const char* kRivalPicture = "picture\\game2\\赤丸.bmp";

// Level 1: the rival comes down the high ledge and settles on the platform left of the
// player, some 300 pixels away. What throws it off is speed: the player rolls at it
// tapping all the way and on through the hit, and the rival runs up the tilted left
// ledge and over its tip. Rolled into gently it stalls on the ledge (the player's spin
// turns it backwards), so a run that falls short is taken again from further back:
// the player backs off, unhurried, toward the right-hand ledge and comes again.
// Players differ in how fast they tap and where they turn back.
class TakesARunUp {
public:
    TakesARunUp(GameHarness& h, int tapEvery, float turnAt) : hands(h), tapEvery(tapEvery), turnAt(turnAt) {}

    void Look(const DrawnFrame& frame, int frameNo) {
        hands.Step();
        if (!player.Read(frame, kPlayerPicture) || !rival.Read(frame, kRivalPicture)) return;
        const bool bothAtRest = player.y > 420 && rival.y > 420 && std::abs(rival.vx) < 0.5f &&
                                std::abs(player.vx) < 0.5f;
        if (phase == Phase::Waiting) {
            // The start, or a run that fell short: once all is still, roll at the rival if
            // there is room for a run, else back off first.
            if (bothAtRest) phase = player.x - rival.x > kRunRoom ? Phase::Charging : Phase::BackingOff;
            return;
        }
        if (phase == Phase::BackingOff && player.x > turnAt) phase = Phase::Charging;
        // Tapping on through the hit keeps the rival going up the ledge; once it stops
        // there, the run fell short.
        if (phase == Phase::Charging && player.x - rival.x < 70 && std::abs(rival.vx) < 0.5f) {
            phase = Phase::Waiting;
            return;
        }
        if (frameNo - lastTap < tapEvery) return;
        if (phase == Phase::BackingOff) {
            if (player.vx > kBackingSpeed) return;  // unhurried, not off the right-hand side
            hands.Tap(KEY_RIGHT);
        } else {
            hands.Tap(KEY_LEFT);
        }
        lastTap = frameNo;
    }

private:
    enum class Phase { Waiting, BackingOff, Charging };
    static constexpr float kBackingSpeed = 4.0f;  // pixels per frame
    static constexpr float kRunRoom = 200;
    Hands hands;
    int tapEvery;
    float turnAt;
    scripted::SeenBody player, rival;
    Phase phase = Phase::Waiting;
    int lastTap = -1000;
};

// Level 3: the heavy player lands on the right arm and tips the see-saw its way; the
// light rival rolls down the left arm toward the middle and bounces off the pivot's
// bolt. Left there it stays. The lever is the player's weight: off the plank at the
// moment the rival bounces back, the rival's weight tips the left arm down and it
// rolls off that end and over the leaning wall. So the player keeps from rolling down
// its arm (a tap of Left now and then), watches the rival come, and jumps as it
// reaches the bolt, tapping Up again to stay up while the rival goes.
class JumpsAsTheRivalBounces {
public:
    JumpsAsTheRivalBounces(GameHarness& h, int tapEvery, float jumpAt, int upTaps)
        : hands(h), tapEvery(tapEvery), jumpAt(jumpAt), upTaps(upTaps) {}

    void Look(const DrawnFrame& frame, int frameNo) {
        hands.Step();
        if (!player.Read(frame, kPlayerPicture) || !rival.Read(frame, kRivalPicture)) return;
        if (frameNo - lastTap < tapEvery) return;
        if (upTapsLeft == 0 && !jumped && rival.x > jumpAt && rival.vx > 0) {
            upTapsLeft = upTaps;
            jumped = true;
        }
        if (upTapsLeft > 0) {
            hands.Tap(KEY_UP);
            --upTapsLeft;
        } else if (!jumped && player.vx > 0.5f) {
            hands.Tap(KEY_LEFT);  // not down the arm and over the right-hand wall
        } else {
            return;
        }
        lastTap = frameNo;
    }

private:
    Hands hands;
    int tapEvery;
    float jumpAt;
    int upTaps;
    scripted::SeenBody player, rival;
    int upTapsLeft = 0;
    bool jumped = false;
    int lastTap = -1000;
};

// The versus stage: the rival chases the player and, heavier, pins it against a bumper
// if it can. What wins is the rival charging at a player that meets it head-on just in
// front of a bumper: it runs up over the player and out over the bumper behind (the
// plan of the test below). A player who rolls about, left and right in an uneven rhythm
// and never jumping (a jump near the spinning rival throws the player out), comes to
// that too. Players differ in their rhythm.
class RollsAbout {
public:
    RollsAbout(GameHarness& h, int tapEvery, std::uint32_t rhythm) : hands(h), tapEvery(tapEvery), rhythm(rhythm) {}

    void Look(const DrawnFrame&, int frameNo) {
        hands.Step();
        if (frameNo < 15 || frameNo % tapEvery != 0) return;
        rhythm = rhythm * 1103515245u + 12345u;
        hands.Tap((rhythm >> 16) % 2 ? KEY_RIGHT : KEY_LEFT);
    }

private:
    Hands hands;
    int tapEvery;
    std::uint32_t rhythm;
};

TEST(RollingPlay, LevelOneFallsToARunUpAndNotToWaiting) {
    struct Style {
        int tapEvery;
        float turnAt;
    };
    const Style styles[] = {{4, 640}, {5, 620}, {6, 660}, {7, 640}, {8, 620}, {9, 660}, {10, 640}, {12, 640}};
    constexpr int kLimit = 1200;  // 20 seconds of play
    scripted::Tally tally;
    for (const Style& style : styles) {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-1"));
        TakesARunUp player(h, style.tapEvery, style.turnAt);
        const scripted::Outcome outcome = scripted::Play(
            h, kLimit, [&](const DrawnFrame& f, int n) { player.Look(f, n); }, scripted::PlateDecides);
        tally.Add("a tap every " + std::to_string(style.tapEvery) + " frames, turning back at " +
                      std::to_string(static_cast<int>(style.turnAt)),
                  outcome);
    }
    std::printf("rolling level 1: %s", tally.Report().c_str());
    EXPECT_GE(tally.Wins(), 6) << tally.Report();

    // Left alone both balls come to rest on the platform: nothing is ever decided.
    GameHarness idle;
    idle.GoTo(ScreenNamed("rolling-1"));
    const scripted::Outcome untouched =
        scripted::Play(idle, kLimit, [](const DrawnFrame&, int) {}, scripted::PlateDecides);
    EXPECT_EQ(untouched.word, "") << "decided after " << untouched.frames << " frames";
}

TEST(RollingPlay, LevelThreeFallsToAJumpAsTheRivalBouncesAndNotToWaiting) {
    struct Style {
        int tapEvery;
        float jumpAt;
        int upTaps;
    };
    // Quick or slow tappers, jumping early or late in the rival's run at the bolt, with
    // one to four taps of Up.
    const Style styles[] = {{3, 350, 3}, {4, 360, 4}, {5, 370, 3}, {6, 380, 2},
                            {7, 390, 3}, {8, 400, 4}, {10, 370, 1}, {5, 390, 2}};
    constexpr int kLimit = 900;
    scripted::Tally tally;
    for (const Style& style : styles) {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-3"));
        JumpsAsTheRivalBounces player(h, style.tapEvery, style.jumpAt, style.upTaps);
        const scripted::Outcome outcome = scripted::Play(
            h, kLimit, [&](const DrawnFrame& f, int n) { player.Look(f, n); }, scripted::PlateDecides);
        tally.Add("a tap every " + std::to_string(style.tapEvery) + " frames, jumping as the rival passes " +
                      std::to_string(static_cast<int>(style.jumpAt)) + ", Up tapped " +
                      std::to_string(style.upTaps) + " times",
                  outcome);
    }
    std::printf("rolling level 3: %s", tally.Report().c_str());
    EXPECT_GE(tally.Wins(), 6) << tally.Report();

    // Left alone the rival settles against the bolt and the player at the right arm's end.
    GameHarness idle;
    idle.GoTo(ScreenNamed("rolling-3"));
    const scripted::Outcome untouched =
        scripted::Play(idle, kLimit, [](const DrawnFrame&, int) {}, scripted::PlateDecides);
    EXPECT_EQ(untouched.word, "") << "decided after " << untouched.frames << " frames";
}

TEST(RollingPlay, VersusBoutCanBeWonAndEveryBoutEnds) {
    struct Style {
        int tapEvery;
        std::uint32_t rhythm;
    };
    const Style styles[] = {{12, 1}, {12, 2}, {12, 3}, {12, 4}, {10, 5}, {10, 6}, {8, 7}, {8, 8}};
    constexpr int kLimit = RollingGame_VS::kBoutFrames + 10;
    scripted::Tally tally;
    for (const Style& style : styles) {
        GameHarness h;
        h.GoTo(ScreenNamed("rolling-versus"));
        RollsAbout player(h, style.tapEvery, style.rhythm);
        const scripted::Outcome outcome = scripted::Play(
            h, kLimit, [&](const DrawnFrame& f, int n) { player.Look(f, n); }, scripted::PlateDecides);
        const std::string name =
            "a tap every " + std::to_string(style.tapEvery) + " frames, rhythm " + std::to_string(style.rhythm);
        tally.Add(name, outcome);
        EXPECT_FALSE(outcome.word.empty()) << name << ": the bout never ended";
    }
    std::printf("rolling versus: %s", tally.Report().c_str());
    EXPECT_GE(tally.Wins(), 1) << tally.Report();

    // Left alone the rival pins the player against a bumper; the bout still ends, lost.
    GameHarness idle;
    idle.GoTo(ScreenNamed("rolling-versus"));
    const scripted::Outcome untouched =
        scripted::Play(idle, kLimit, [](const DrawnFrame&, int) {}, scripted::PlateDecides);
    EXPECT_EQ(untouched.word, "あうと") << "after " << untouched.frames << " frames";
}

// The plan the stage rewards: hold the foot of a bumper and, as the rival comes within
// reach, roll into it head-on; the heavy rival runs up over the player and out over the
// bumper's top. A player who charges it in the open is not carried out with it.
class WaitsAtABumper {
public:
    WaitsAtABumper(GameHarness& h, int tapEvery, int meetTaps) : hands(h), tapEvery(tapEvery), meetTaps(meetTaps) {}

    void Look(const DrawnFrame& frame, int frameNo) {
        hands.Step();
        if (!player.Read(frame, kPlayerPicture) || !rival.Read(frame, kRivalPicture)) return;
        if (frameNo - lastTap < tapEvery) return;
        const int towardRival = rival.x > player.x ? KEY_RIGHT : KEY_LEFT;
        const float bumperSide = player.x > 450 ? kRightFoot : kLeftFoot;
        if (std::abs(rival.x - player.x) < kReach && frameNo - lastMeeting > 40) {
            meetTapsLeft = meetTaps;
            lastMeeting = frameNo;
        }
        if (meetTapsLeft > 0) {
            hands.Tap(towardRival);
            --meetTapsLeft;
        } else if (std::abs(player.x - bumperSide) > 20) {
            hands.Tap(player.x < bumperSide ? KEY_RIGHT : KEY_LEFT);
        } else {
            return;
        }
        lastTap = frameNo;
    }

private:
    static constexpr float kLeftFoot = 140, kRightFoot = 760, kReach = 100;
    Hands hands;
    int tapEvery;
    int meetTaps;
    scripted::SeenBody player, rival;
    int meetTapsLeft = 0;
    int lastMeeting = -1000;
    int lastTap = -1000;
};

TEST(RollingPlay, VersusFallsToMeetingTheRivalHeadOnAtABumper) {
    scripted::Tally tally;
    for (int tapEvery : {3, 4, 6, 8}) {
        for (int meetTaps : {1, 3}) {
            GameHarness h;
            h.GoTo(ScreenNamed("rolling-versus"));
            WaitsAtABumper player(h, tapEvery, meetTaps);
            const scripted::Outcome outcome = scripted::Play(
                h, RollingGame_VS::kBoutFrames + 10, [&](const DrawnFrame& f, int n) { player.Look(f, n); },
                scripted::PlateDecides);
            tally.Add("a tap every " + std::to_string(tapEvery) + " frames, " + std::to_string(meetTaps) +
                          " to meet it",
                      outcome);
        }
    }
    std::printf("rolling versus, meeting it at a bumper: %s", tally.Report().c_str());
    EXPECT_GE(tally.Wins(), 6) << tally.Report();
}

}  // namespace

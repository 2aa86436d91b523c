// The rolling stages played as a person does: the scripted player sees only the plate,
// and taps the arrow keys, each held down for one frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "games/rolling/RollingGame_VS.h"
#include "tests/support/RollingFixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using scripted::Hands;

// The versus stage: the rival chases the player's ball and, heavier, pins it against
// a bumper if it can. What wins is the rival charging at a player that meets it
// head-on just in front of a bumper: it runs up over the player and out over the
// bumper behind. No steady plan found makes that happen at will; a player who rolls
// about, left and right in an uneven rhythm and never jumping (a jump near the
// spinning rival throws the player out), gets it now and then. Players differ in
// their rhythm.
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
        h.GoTo(FORM_ROLLING_VS);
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
    idle.GoTo(FORM_ROLLING_VS);
    const scripted::Outcome untouched =
        scripted::Play(idle, kLimit, [](const DrawnFrame&, int) {}, scripted::PlateDecides);
    EXPECT_EQ(untouched.word, "あうと") << "after " << untouched.frames << " frames";
}

}  // namespace

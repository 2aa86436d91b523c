// Input reaches the game through SDL events as one state per pass: keys, buttons,
// the cursor; and quitting, pausing and the window's own keys (fullscreen, mute).
#include "tests/support/KitFixture.h"

#include <vector>

#include "kit/KitLoop.h"

using namespace kit_fixture;

namespace {

// The state the next pass would run with, after the window's events are handled.
InputState NextPass() {
    // The order matters: events wait in SDL's queue until they are pumped, and taking the state
    // first would give the pass before them. Each call also moves on by one pass, so presses that
    // were held back come out in later calls.
    PumpMessages();
    return TakeInputState();
}

// Held keys are packed as one bit per game key. A code the game does not record has the bit 0, so
// it reads as not held.
bool Held(const InputState& state, int code) { return (state.keysHeld & RecordedKeyBit(code)) != 0; }

TEST_F(KitTest, EveryGameKeyIsSeenFromItsEvents) {
    for (const KeyRow& row : kKeyTable) {
        const int code = row.code;
        SCOPED_TRACE(row.name);
        kit_test::PressKey(code);
        EXPECT_FALSE(Held(TakeInputState(), code)) << "seen before the events were handled";
        const InputState down = NextPass();
        EXPECT_TRUE(Held(down, code));
        // The whole mask is compared, not just this key's bit, so two keys sharing a bit or a
        // wrong mapping would show up here.
        EXPECT_EQ(down.keysHeld, RecordedKeyBit(code)) << "another key came down with it";
        kit_test::ReleaseKey(code);
        EXPECT_EQ(NextPass().keysHeld, 0);
    }
    // Codes that are not in the key table give no bit at all, so they cannot be mistaken for a
    // recorded key.
    EXPECT_EQ(RecordedKeyBit(0), 0);
    EXPECT_EQ(RecordedKeyBit(999), 0);
}

// Presses and releases given between two passes, and what each following pass holds.
struct BetweenPasses {
    const char* name;
    std::vector<bool> events;  // true: down, false: up, all before the first pass
    std::vector<bool> passes;  // held in each pass after
    bool heldBefore = false;
};

TEST_F(KitTest, EveryPressAndReleaseBetweenTwoPassesIsSeenInItsOwnPass) {
    // For one key each pass takes at most one change, and further ones wait. In the double tap,
    // down, up, down, up all arrive before the first pass and come out as true, false, true,
    // false, then the state rests at false.
    const BetweenPasses cases[] = {
        {"a quick tap", {true, false}, {true, false, false}},
        {"a double tap", {true, false, true, false}, {true, false, true, false, false}},
        {"let go and pressed again", {false, true}, {false, true, true}, true},
        {"a press held", {true}, {true, true}},
        {"a second press of a held key changes nothing", {true}, {true, true}, true},
    };
    for (const int code : {KEY_LEFT, KEY_F2}) {
        for (const BetweenPasses& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.heldBefore) {
                kit_test::PressKey(code);
                ASSERT_TRUE(Held(NextPass(), code));
            }
            // All the events are sent before anything is pumped, so the first pass below receives
            // them together and has to spread them out itself.
            for (bool down : c.events) down ? kit_test::PressKey(code) : kit_test::ReleaseKey(code);
            for (std::size_t pass = 0; pass < c.passes.size(); ++pass) {
                EXPECT_EQ(Held(NextPass(), code), c.passes[pass]) << "pass " << pass;
            }
            // The key is let go and one more pass is run, so that a case ending with the key held
            // does not leak into the next one. After a tap the extra release changes nothing.
            kit_test::ReleaseKey(code);
            NextPass();
        }
    }
}

TEST_F(KitTest, AQuickClickIsHeldForOnePassWhereItHappened) {
    kit_test::MoveMouse(100, 100);
    // This pass uses up the starting position, so the moves that follow are seen on their own.
    NextPass();
    kit_test::MoveMouse(700, 200);
    kit_test::PressMouseButton(MOUSE_LEFT);
    kit_test::ReleaseMouseButton(MOUSE_LEFT);
    kit_test::MoveMouse(300, 500);
    const InputState click = NextPass();
    EXPECT_EQ(click.buttonsHeld, MOUSE_LEFT);
    EXPECT_EQ(click.mouseX, 700) << "the click shows where it happened, not where the cursor went after";
    EXPECT_EQ(click.mouseY, 200);
    // The release held back from the last pass arrives here, and the cursor catches up to the move
    // made after the click.
    const InputState after = NextPass();
    EXPECT_EQ(after.buttonsHeld, 0);
    EXPECT_EQ(after.mouseX, 300);
    EXPECT_EQ(after.mouseY, 500);
}

TEST_F(KitTest, ButtonsAndCursorFollowTheMouse) {
    kit_test::MoveMouse(123, 456);
    InputState state = NextPass();
    EXPECT_EQ(state.mouseX, 123);
    EXPECT_EQ(state.mouseY, 456);
    EXPECT_EQ(state.buttonsHeld, 0);

    kit_test::PressMouseButton(MOUSE_LEFT);
    kit_test::PressMouseButton(MOUSE_RIGHT);
    // Changes to different buttons do not wait for each other: both presses show in the same pass.
    EXPECT_EQ(NextPass().buttonsHeld, MOUSE_LEFT | MOUSE_RIGHT);
    kit_test::ReleaseMouseButton(MOUSE_LEFT);
    kit_test::PressMouseButton(MOUSE_MIDDLE);
    kit_test::MoveMouse(899, 0);
    state = NextPass();
    EXPECT_EQ(state.buttonsHeld, MOUSE_RIGHT | MOUSE_MIDDLE);
    EXPECT_EQ(state.mouseX, 899);
    EXPECT_EQ(state.mouseY, 0);
    kit_test::ReleaseMouseButton(MOUSE_RIGHT);
    kit_test::ReleaseMouseButton(MOUSE_MIDDLE);
    NextPass();
}

TEST(InputRecordTest, PressedAndReleasedFollowFromTwoStatesInARow) {
    InputState down;
    down.keysHeld = RecordedKeyBit(KEY_SPACE) | RecordedKeyBit(KEY_UP);
    down.buttonsHeld = MOUSE_RIGHT;
    InputState later = down;
    later.keysHeld = RecordedKeyBit(KEY_UP);
    later.buttonsHeld = 0;
    // A record is built from the record before it and the new state. An empty record stands for
    // nothing held, so whatever is down now counts as just pressed.
    const InputRecord first(InputRecord(), down);
    // The same state again leaves the keys held but neither pressed nor released, because those
    // two are differences between neighbouring records.
    const InputRecord second(first, down);
    // Only SPACE and the right button went up in this state, while UP stayed down. A key must not
    // be reported as released because another one was.
    const InputRecord third(second, later);
    EXPECT_TRUE(first.Pressed(KEY_SPACE) && first.Held(KEY_SPACE) && first.Pressed(KEY_UP));
    EXPECT_TRUE(first.ButtonPressed(MOUSE_RIGHT));
    EXPECT_FALSE(first.ButtonPressed(MOUSE_LEFT));
    EXPECT_FALSE(second.Pressed(KEY_SPACE) || second.Released(KEY_SPACE) || second.ButtonPressed(MOUSE_RIGHT));
    EXPECT_TRUE(second.Held(KEY_SPACE));
    EXPECT_TRUE(third.Released(KEY_SPACE) && !third.Held(KEY_SPACE) && !third.Pressed(KEY_SPACE));
    EXPECT_TRUE(third.Held(KEY_UP) && !third.Pressed(KEY_UP) && !third.Released(KEY_UP));
    EXPECT_TRUE(third.ButtonReleased(MOUSE_RIGHT));
    EXPECT_EQ(third.Buttons(), 0);
    EXPECT_FALSE(third.Held(KEY_T)) << "a key never pressed";
}

TEST_F(KitTest, QuittingStaysRequested) {
    EXPECT_EQ(PumpMessages(), 0);
    kit_test::RequestQuit();
    EXPECT_NE(PumpMessages(), 0);
    // The answer must repeat, since several loops may ask in turn, and a request used up by the
    // first would leave the others running.
    EXPECT_NE(PumpMessages(), 0);
    EXPECT_NE(DelayMs(1), 1);  // still handles events, still running
    EXPECT_NE(PumpMessages(), 0);
}

// The listener is a plain function pointer and cannot carry any state, so its results are left in
// these two variables.
bool lastMuted = false;
int muteCalls = 0;
void RecordMute(bool muted) {
    lastMuted = muted;
    ++muteCalls;
}

TEST_F(KitTest, MTogglesMuteForTheListener) {
    // The count outlives a single test run, so it is set to zero before the listener is attached.
    muteCalls = 0;
    SetMuteListener(&RecordMute);
    kit_test::TapWindowKey(kit_test::WindowKey::M);
    PumpMessages();
    EXPECT_EQ(muteCalls, 1);
    EXPECT_TRUE(lastMuted);
    kit_test::TapWindowKey(kit_test::WindowKey::M);
    DelayMs(0);  // the transition's waits handle the key too
    EXPECT_EQ(muteCalls, 2);
    EXPECT_FALSE(lastMuted);
    // The listener is taken off again so that M pressed in later tests does not reach this one.
    SetMuteListener(nullptr);
}

TEST_F(KitTest, TheWindowsOwnKeysAreNotTheGames) {
    kit_test::TapWindowKey(kit_test::WindowKey::AltEnter);
    kit_test::TapWindowKey(kit_test::WindowKey::P);
    kit_test::TapWindowKey(kit_test::WindowKey::M);
    kit_test::PressKey(KEY_SPACE);
    const InputState state = NextPass();
    EXPECT_EQ(state.keysHeld, RecordedKeyBit(KEY_SPACE)) << "Alt+Enter reached the game as Enter";
    EXPECT_TRUE(TakeWindowRequests().pauseKey);
    // Taking the requests also clears them, so a second call must find nothing from the same
    // press.
    EXPECT_FALSE(TakeWindowRequests().pauseKey) << "one press, one request";
    // A second M undoes the first one, which leaves the mute setting as the test found it.
    kit_test::TapWindowKey(kit_test::WindowKey::M);
    kit_test::ReleaseKey(KEY_SPACE);
    NextPass();
}

TEST_F(KitTest, LosingTheFocusIsAskedOnce) {
    // Requests left from before are thrown away, so the one seen below can only come from this
    // loss of focus.
    TakeWindowRequests();
    kit_test::LoseFocus();
    PumpMessages();
    EXPECT_TRUE(TakeWindowRequests().focusLost);
    EXPECT_FALSE(TakeWindowRequests().focusLost);
}

TEST_F(KitTest, TheCursorIsMappedThroughALetterboxedWindow) {
    // Twice as wide as it is scaled: bars left and right.
    kit_test::SetSoftwareSupersampling(true);
    // The 900 x 600 screen fits this window at min(1800 / 900, 900 / 600) = 1.5, giving 1350 x 900
    // with bars of 225 on each side. The render scale is the whole number 2, so the cursor must be
    // mapped by the 1.5 and not by the render scale.
    kit_test::ResizeWindow(1800, 900);
    EXPECT_EQ(kit_test::RenderScale(), 2);
    for (const auto& point : {std::pair{0, 0}, std::pair{450, 300}, std::pair{899, 599}, std::pair{17, 583}}) {
        kit_test::MoveMouse(point.first, point.second);
        const InputState state = NextPass();
        EXPECT_EQ(state.mouseX, point.first);
        EXPECT_EQ(state.mouseY, point.second);
    }
}

TEST(KitRandom, CoversBothEndsAndRepeatsWithTheSeed) {
    kit_test::SeedRandom(7);
    std::vector<int> first;
    // Both ends belong to the range, so RandomUpTo(3) has four possible values. Over 400 draws,
    // missing either end by chance is practically impossible.
    bool sawZero = false, sawMax = false;
    for (int i = 0; i < 400; ++i) {
        const int value = RandomUpTo(3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        sawZero |= value == 0;
        sawMax |= value == 3;
        first.push_back(value);
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawMax);
    // The same seed must give the same 400 values in the same order.
    kit_test::SeedRandom(7);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(RandomUpTo(3), first[i]) << i;
    // A limit of zero or below leaves only 0 as an answer, with no division by an empty range and
    // no negative result.
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_EQ(RandomUpTo(-5), 0);
}

}  // namespace

// Input reaches the game through SDL events: keys, buttons, the cursor, quitting,
// and the window's own keys (fullscreen, mute).
#include "tests/support/KitFixture.h"

using namespace kit_fixture;

namespace {

TEST_F(KitTest, EveryGameKeyIsSeenFromItsEvents) {
    const int codes[] = {KEY_ESCAPE, KEY_BACK, KEY_T, KEY_RETURN, KEY_SPACE, KEY_F1, KEY_F2,
                         KEY_F3,     KEY_F4,   KEY_UP, KEY_LEFT,  KEY_RIGHT, KEY_DOWN};
    for (int code : codes) {
        SCOPED_TRACE(code);
        kit_test::PressKey(code);
        EXPECT_FALSE(IsKeyDown(code)) << "seen before the events were handled";
        PumpMessages();
        EXPECT_TRUE(IsKeyDown(code));
        for (int other : codes) {
            if (other != code) EXPECT_FALSE(IsKeyDown(other)) << other;
        }
        kit_test::ReleaseKey(code);
        PumpMessages();
        EXPECT_FALSE(IsKeyDown(code));
    }
    EXPECT_FALSE(IsKeyDown(0));
    EXPECT_FALSE(IsKeyDown(999));
}

TEST_F(KitTest, ButtonsAndCursorFollowTheMouse) {
    int x = -1, y = -1;
    kit_test::MoveMouse(123, 456);
    PumpMessages();
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    EXPECT_EQ(GetMouseButtons(), 0);

    kit_test::PressMouseButton(MOUSE_LEFT);
    kit_test::PressMouseButton(MOUSE_RIGHT);
    PumpMessages();
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT | MOUSE_RIGHT);
    kit_test::ReleaseMouseButton(MOUSE_LEFT);
    kit_test::PressMouseButton(MOUSE_MIDDLE);
    kit_test::MoveMouse(899, 0);
    PumpMessages();
    EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT | MOUSE_MIDDLE);
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 899);
    EXPECT_EQ(y, 0);
}

TEST_F(KitTest, AButtonPressedRightAfterAMoveLandsWhereTheMoveWent) {
    kit_test::MoveMouse(10, 10);
    PumpMessages();
    // Both events wait in the queue together, as in a click within one frame.
    kit_test::MoveMouse(700, 200);
    kit_test::PressMouseButton(MOUSE_LEFT);
    PumpMessages();
    int x = -1, y = -1;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
}

TEST_F(KitTest, QuittingStaysRequested) {
    EXPECT_EQ(PumpMessages(), 0);
    kit_test::RequestQuit();
    EXPECT_NE(PumpMessages(), 0);
    EXPECT_NE(PumpMessages(), 0);
    EXPECT_NE(DelayMs(1), 1);  // still handles events, still running
    EXPECT_NE(PumpMessages(), 0);
}

bool lastMuted = false;
int muteCalls = 0;
void RecordMute(bool muted) {
    lastMuted = muted;
    ++muteCalls;
}

TEST_F(KitTest, MTogglesMuteForTheListener) {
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
    SetMuteListener(nullptr);
}

TEST_F(KitTest, AltEnterIsTheWindowsNotTheGames) {
    kit_test::TapWindowKey(kit_test::WindowKey::AltEnter);
    kit_test::PressKey(KEY_SPACE);
    PumpMessages();
    EXPECT_FALSE(IsKeyDown(KEY_RETURN));
    EXPECT_TRUE(IsKeyDown(KEY_SPACE));
}

TEST_F(KitTest, TheCursorIsMappedThroughALetterboxedWindow) {
    // Twice as wide as it is scaled: bars left and right.
    kit_test::SetSoftwareSupersampling(true);
    kit_test::ResizeWindow(1800, 900);
    EXPECT_EQ(kit_test::RenderScale(), 2);
    int x = -1, y = -1;
    for (const auto& point : {std::pair{0, 0}, std::pair{450, 300}, std::pair{899, 599}, std::pair{17, 583}}) {
        kit_test::MoveMouse(point.first, point.second);
        PumpMessages();
        GetMousePosition(&x, &y);
        EXPECT_EQ(x, point.first);
        EXPECT_EQ(y, point.second);
    }
}

TEST(KitRandom, CoversBothEndsAndRepeatsWithTheSeed) {
    kit_test::SeedRandom(7);
    std::vector<int> first;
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
    kit_test::SeedRandom(7);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(RandomUpTo(3), first[i]) << i;
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_EQ(RandomUpTo(-5), 0);
}

}  // namespace

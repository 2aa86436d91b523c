// Mouse edges: what a pass's record calls a click.
#include <gtest/gtest.h>

#include <vector>

#include "kit/KitLoop.h"
#include "kit/InputRecord.h"
#include "tests/support/GameHarness.h"

namespace {

struct MouseSample {
    int mask;          // buttons down at this sample
    bool leftClicked;  // expected
    bool rightClicked;
    bool leftDown;
    bool rightDown;
};

void SetButtons(int& current, int wanted) {
    for (int bit : {MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE}) {
        if ((wanted & bit) && !(current & bit)) kit_test::PressMouseButton(bit);
        if (!(wanted & bit) && (current & bit)) kit_test::ReleaseMouseButton(bit);
    }
    current = wanted;
}

// The record of the next pass, after the window's events are handled.
InputRecord NextRecord(const InputRecord& previous) {
    PumpMessages();
    return InputRecord(previous, TakeInputState());
}

void RunMouseScript(const char* name, const std::vector<MouseSample>& script) {
    SCOPED_TRACE(name);
    int current = 0;
    InputRecord record;
    for (size_t i = 0; i < script.size(); ++i) {
        SetButtons(current, script[i].mask);
        record = NextRecord(record);
        EXPECT_EQ(record.Clicked(MOUSE_LEFT), script[i].leftClicked) << "sample " << i;
        EXPECT_EQ(record.Clicked(MOUSE_RIGHT), script[i].rightClicked) << "sample " << i;
        EXPECT_EQ(record.Clicks().leftHeld, script[i].leftDown) << "sample " << i;
        EXPECT_EQ(record.Clicks().rightHeld, script[i].rightDown) << "sample " << i;
    }
    SetButtons(current, 0);
    NextRecord(record);
}

TEST(MouseEdgeTest, ClicksAreOneSampleLongAndOnlyForExactlyOneButton) {
    GameHarness harness;
    // Left held for five samples: one click.
    RunMouseScript("left held",
                   {{1, true, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false}});
    // Left, then both (3) clears both held flags, so left alone clicks again.
    RunMouseScript("chord",
                   {{1, true, false, true, false},
                    {3, false, false, false, false},
                    {1, true, false, true, false}});
    // Right, then left only, then right only without an empty sample: no second right click.
    RunMouseScript("right left right",
                   {{2, false, true, false, true},
                    {1, true, false, true, true},
                    {2, false, false, true, true}});
    // The middle button alone is no click and clears both held flags.
    RunMouseScript("middle",
                   {{1, true, false, true, false},
                    {4, false, false, false, false}});
    // Let go and pressed again: a second click.
    RunMouseScript("twice",
                   {{1, true, false, true, false},
                    {0, false, false, false, false},
                    {1, true, false, true, false}});
}

TEST(MouseEdgeTest, PositionFollowsTheCursorInScreenPixels) {
    GameHarness harness;
    kit_test::MoveMouse(123, 456);
    const InputRecord record = NextRecord(InputRecord());
    EXPECT_EQ(record.Clicks().x, 123);
    EXPECT_EQ(record.Clicks().y, 456);
}

}  // namespace

// Mouse edges: what a form sees as "clicked".
#include <gtest/gtest.h>

#include <vector>

#include "kit/KitLoop.h"
#include "app/WindowForm.h"
#include "tests/support/GameHarness.h"

namespace {

// A form that does nothing, to watch UpdateMouse alone.
class IdleForm : public WindowForm {
public:
    int Update(PhysicsWorld&, const InputRecord&) override { return 0; }
    void Draw(PhysicsWorld&, Wiper&) override {}
    void LoadResources() override {}
};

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

void RunMouseScript(const char* name, bool startDown, const std::vector<MouseSample>& script) {
    SCOPED_TRACE(name);
    IdleForm form;
    form.leftDown = form.rightDown = startDown;
    int current = 0;
    InputRecord record;
    for (size_t i = 0; i < script.size(); ++i) {
        SetButtons(current, script[i].mask);
        record = NextRecord(record);
        form.UpdateMouse(record);
        EXPECT_EQ(form.leftClicked, script[i].leftClicked) << "sample " << i;
        EXPECT_EQ(form.rightClicked, script[i].rightClicked) << "sample " << i;
        EXPECT_EQ(form.leftDown, script[i].leftDown) << "sample " << i;
        EXPECT_EQ(form.rightDown, script[i].rightDown) << "sample " << i;
    }
    SetButtons(current, 0);
    NextRecord(record);
}

TEST(MouseEdgeTest, ClicksAreOneSampleLongAndOnlyForExactlyOneButton) {
    GameHarness harness;
    // Left held for five samples: one click.
    RunMouseScript("left held", false,
                   {{1, true, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false},
                    {1, false, false, true, false}});
    // Left, then both (3) clears both held flags, so left alone clicks again.
    RunMouseScript("chord", false,
                   {{1, true, false, true, false},
                    {3, false, false, false, false},
                    {1, true, false, true, false}});
    // Right, then left only, then right only without an empty sample: no second right click.
    RunMouseScript("right left right", false,
                   {{2, false, true, false, true},
                    {1, true, false, true, true},
                    {2, false, false, true, true}});
    // The middle button alone is no click and clears both held flags.
    RunMouseScript("middle", false,
                   {{1, true, false, true, false},
                    {4, false, false, false, false}});
    // A button already down when a form first becomes current gives no click.
    RunMouseScript("held on entry", true,
                   {{1, false, false, true, true},
                    {0, false, false, false, false},
                    {1, true, false, true, false}});
}

TEST(MouseEdgeTest, PositionFollowsTheCursorInScreenPixels) {
    GameHarness harness;
    IdleForm form;
    kit_test::MoveMouse(123, 456);
    form.UpdateMouse(NextRecord(InputRecord()));
    EXPECT_EQ(form.mouseX, 123);
    EXPECT_EQ(form.mouseY, 456);
}

}  // namespace

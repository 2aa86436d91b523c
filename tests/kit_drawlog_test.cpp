// The draw log records what the kit was asked to draw, in order and in the game's terms.
#include <gtest/gtest.h>

#include "kit/DrawLog.h"
#include "tests/support/KitFixture.h"

namespace {
using kit_fixture::KitTest;
using kit_test::DrawCall;
using kit_test::DrawKind;
using kit_test::PictureMode;

// The draw log outlives a single test, so the teardown stops the recording and takes whatever is
// left, throwing it away. Otherwise a test that ends early on a failed ASSERT would leave its
// records to the next one.
class DrawLogTest : public KitTest {
protected:
    void TearDown() override {
        kit_test::StopDrawLog();
        kit_test::TakeDrawLog();
        KitTest::TearDown();
    }
};

TEST_F(DrawLogTest, RecordsEachDrawWithItsPathPlaceAndColourInOrder) {
    // The picture's 10 by 6 size matters below: drawn plainly at (5, 7), it must be recorded as
    // reaching (15, 13).
    kit_fixture::WriteSolidBmp(File("a.bmp"), 10, 6, kit_fixture::kRed);
    const std::string path = GamePath("a.bmp");
    const int image = LoadImageFile(path.c_str());
    ASSERT_GT(image, 0);

    // Recording starts after the picture is loaded, so the log holds only the calls that follow.
    kit_test::StartDrawLog();
    ClearScreen();
    DrawImage(5, 7, image, true);
    DrawImageStretched(1, 2, 31, 42, image, false);
    DrawImageRotated(100, 50, 2.0, 0.5, image, true, true);
    DrawSegment(3, 4, 50, 60, MakeColor(1, 2, 3), 1);
    SetClipRect(10, 20, 30, 40);
    // Setting the text size adds no record of its own; the size shows up in the next text's
    // record. That is why the twelve calls up to PresentScreen give eleven records.
    SetTextSize(24);
    DrawTextFormatted(12, 34, MakeColor(255, 0, 0), "%s %d", "くりあ", 5);
    SetClipRect(0, 0, 0, 0);
    DrawImage(0, 0, image, false);
    DrawImage(0, 0, -1, false);
    PresentScreen();
    const std::vector<DrawCall> log = kit_test::TakeDrawLog();

    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0].kind, DrawKind::Clear);
    EXPECT_EQ(log[0].colour, 0xFFFFFF);
    EXPECT_EQ(log[1].kind, DrawKind::Picture);
    EXPECT_EQ(log[1].what, path);
    EXPECT_EQ(log[1].mode, PictureMode::Plain);
    EXPECT_EQ((std::vector<int>{log[1].x1, log[1].y1, log[1].x2, log[1].y2}), (std::vector<int>{5, 7, 15, 13}));
    EXPECT_TRUE(log[1].transparent);
    EXPECT_EQ(log[2].mode, PictureMode::Stretched);
    EXPECT_EQ((std::vector<int>{log[2].x1, log[2].y1, log[2].x2, log[2].y2}), (std::vector<int>{1, 2, 31, 42}));
    EXPECT_FALSE(log[2].transparent);
    EXPECT_EQ(log[3].mode, PictureMode::Rotated);
    EXPECT_EQ(log[3].x1, 100);
    EXPECT_EQ(log[3].y1, 50);
    // The draw call takes the scale before the angle, so 2.0 and 0.5 must land in the right
    // fields. Unequal values would reveal a swap.
    EXPECT_DOUBLE_EQ(log[3].angle, 0.5);
    EXPECT_DOUBLE_EQ(log[3].scale, 2.0);
    EXPECT_TRUE(log[3].flip);
    EXPECT_EQ(log[4].kind, DrawKind::Segment);
    // The three different components prove the order of the channels: red is the high byte and
    // blue the low one.
    EXPECT_EQ(log[4].colour, 0x010203);
    EXPECT_EQ(log[4].size, 1);
    EXPECT_EQ(log[5].kind, DrawKind::Clip);
    EXPECT_EQ(log[6].kind, DrawKind::Text);
    // The log keeps the finished text, with the format's arguments already filled in.
    EXPECT_EQ(log[6].what, "くりあ 5");
    EXPECT_EQ(log[6].x1, 12);
    EXPECT_EQ(log[6].y1, 34);
    EXPECT_EQ(log[6].colour, 0xFF0000);
    EXPECT_EQ(log[6].size, 24);
    EXPECT_EQ(log[7].kind, DrawKind::Clip);
    // Under an empty clip and with a bad handle the call is recorded but draws nothing.
    EXPECT_FALSE(log[8].drawn) << kit_test::Describe(log[8]);
    EXPECT_FALSE(log[9].drawn);
    EXPECT_EQ(log[9].what, "");
    EXPECT_EQ(log[10].kind, DrawKind::Present);
}

TEST_F(DrawLogTest, RecordsNothingUnlessStarted) {
    // Empties the log first, so that the check below sees only what the unrecorded segment might
    // have added.
    kit_test::TakeDrawLog();
    DrawSegment(0, 0, 5, 5, 0, 1);
    EXPECT_TRUE(kit_test::TakeDrawLog().empty());
    kit_test::StartDrawLog();
    DrawSegment(0, 0, 5, 5, 0, 1);
    kit_test::StopDrawLog();
    DrawSegment(0, 0, 5, 5, 0, 1);
    // Of the three identical segments only the middle one was drawn while recording. Stopping
    // keeps what has been recorded, so it can still be taken afterwards.
    EXPECT_EQ(kit_test::TakeDrawLog().size(), 1u);
}
}  // namespace

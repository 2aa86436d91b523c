// Text: drawn with the Japanese font, rendered once per line, size and colour,
// and a game that still runs when there is no font at all.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/KitFixture.h"

using namespace kit_fixture;

namespace {

// The share of pixels in the box that are not white.
int InkedPixels(int x1, int y1, int x2, int y2) {
    int inked = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) inked += Near(kit_test::ReadScreenPixel(x, y), kWhite, 8) ? 0 : 1;
    return inked;
}

TEST_F(KitTest, JapaneseTextIsDrawnInItsColourWhereAsked) {
    ASSERT_TRUE(kit_test::HasFont());
    SetTextSize(40);
    ASSERT_EQ(DrawTextFormatted(100, 100, MakeColor(255, 0, 0), "%s%d", "得点", 42), 0);
    EXPECT_GT(InkedPixels(100, 100, 260, 145), 200);
    EXPECT_EQ(InkedPixels(60, 60, 98, 160), 0);   // nothing left of it
    EXPECT_EQ(InkedPixels(100, 60, 260, 98), 0);  // nothing above it
    // Its darkest pixel is the colour asked for.
    bool sawRed = false;
    for (int y = 100; y < 145 && !sawRed; ++y)
        for (int x = 100; x < 260 && !sawRed; ++x) sawRed = kit_test::ReadScreenPixel(x, y) == kRed;
    EXPECT_TRUE(sawRed);

    // A larger size covers more.
    ClearScreen();
    SetTextSize(20);
    DrawTextFormatted(100, 100, 0, "得点");
    const int small = InkedPixels(100, 95, 200, 140);
    ClearScreen();
    SetTextSize(40);
    DrawTextFormatted(100, 100, 0, "得点");
    EXPECT_GT(InkedPixels(100, 95, 200, 150), small * 2);
}

// The kit draws a line of text in pieces around its letters; what lands must be what
// one copy of the whole line gives, over a backdrop where a wrongly copied or missed
// pixel shows: a line cut at the screen's left edge, one with a wide gap between its
// letters, two lines at once, and an outlined line.
TEST_F(KitTest, TextDrawnInPiecesLandsAsOneCopyOfTheLineWould) {
    ASSERT_TRUE(kit_test::HasFont());
    std::vector<std::uint32_t> stripes;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 900; ++x) stripes.push_back(0xFF000000u | (((x / 3 + y) % 7) * 36) << 16 | (y % 5) * 50);
    WriteBmp(File("stripes.bmp"), 900, 200, stripes);
    const int backdrop = LoadImageFile(GamePath("stripes.bmp").c_str());
    ASSERT_GT(backdrop, 0);
    auto drawn = [&](bool inPieces) {
        kit_test::SetCpuDrawing(inPieces);
        ClearScreen();
        DrawImage(0, 0, backdrop, false);
        SetTextSize(40);
        DrawTextFormatted(-13, 10, MakeColor(250, 240, 0), "%s", "もう出せません!");
        SetTextSize(30);
        DrawTextFormatted(420, 10, MakeColor(0, 200, 255), "%s", "A              B");
        DrawTextFormatted(420, 60, MakeColor(255, 255, 255), "%s", "得点\nにゃ");
        SetTextOutline(MakeColor(255, 250, 220), 2);
        DrawTextFormatted(100, 120, MakeColor(100, 100, 0), "%s", "エンターキー");
        SetTextOutline(0, 0);
        std::vector<std::uint32_t> screen = kit_test::ReadScreen();
        kit_test::SetCpuDrawing(true);
        return screen;
    };
    const std::vector<std::uint32_t> whole = drawn(false);
    const std::vector<std::uint32_t> pieces = drawn(true);
    ASSERT_EQ(whole.size(), pieces.size());
    int differing = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == pieces[i]) continue;
        if (differing++ == 0) firstX = static_cast<int>(i % 900), firstY = static_cast<int>(i / 900);
    }
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
}

TEST_F(KitTest, ASteadyScreenRendersEachLineOnce) {
    SetTextSize(24);
    const long before = kit_test::RenderedTextLines();
    for (int frame = 0; frame < 10; ++frame) {
        ClearScreen();
        DrawTextFormatted(10, 10, 0, "ステージ%d", 1);
        DrawTextFormatted(10, 40, 0, "%d%%", 75);
        DrawTextFormatted(10, 70, MakeColor(255, 255, 255), "なうろーでぃんぐ");
        PresentScreen();
    }
    EXPECT_EQ(kit_test::RenderedTextLines() - before, 3);

    // Another colour or size is another rendering; the same one again is not.
    DrawTextFormatted(10, 40, MakeColor(0, 0, 255), "%d%%", 75);
    SetTextSize(30);
    DrawTextFormatted(10, 40, 0, "%d%%", 75);
    DrawTextFormatted(10, 40, 0, "%d%%", 75);
    EXPECT_EQ(kit_test::RenderedTextLines() - before, 5);
}

TEST_F(KitTest, TheLineCacheIsBounded) {
    SetTextSize(12);
    DrawTextFormatted(0, 0, 0, "first");
    const long afterFirst = kit_test::RenderedTextLines();
    for (int i = 0; i < 1000; ++i) DrawTextFormatted(0, 0, 0, "line %d", i);
    EXPECT_EQ(kit_test::RenderedTextLines() - afterFirst, 1000);
    // Long since pushed out, so rendered again.
    DrawTextFormatted(0, 0, 0, "first");
    EXPECT_EQ(kit_test::RenderedTextLines() - afterFirst, 1001);
}

TEST_F(KitTest, ANewlineStartsALowerLine) {
    SetTextSize(30);
    DrawTextFormatted(100, 100, 0, "■\n■");
    EXPECT_GT(InkedPixels(100, 100, 140, 130), 100);
    EXPECT_GT(InkedPixels(100, 135, 140, 165), 100);
}

// Run by the test below in a child process whose fontconfig knows no fonts.
TEST(KitNoFontChild, RunsWithoutText) {
    if (!std::getenv("KIT_NO_FONT_CHILD")) GTEST_SKIP() << "only run as a child of KitNoFont";
    kit_test::SetPacing(false);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(InitializeKit(), 0) << KitError();
        EXPECT_FALSE(kit_test::HasFont());
        SetClearColor(255, 255, 255);
        ClearScreen();
        SetTextSize(60);
        EXPECT_EQ(DrawTextFormatted(200, 200, 0, "なうろーでぃんぐ"), 0);
        EXPECT_EQ(kit_test::ReadScreenPixel(230, 230), kWhite);
        EXPECT_EQ(PresentScreen(), 0);
        ShutdownKit();
    }
}

TEST(KitNoFont, TheKitRunsWithoutTextAndSaysSoOnce) {
    const std::string config = "kit_no_fonts_" + std::to_string(getpid()) + ".conf";
    const std::string errors = "kit_no_fonts_" + std::to_string(getpid()) + ".err";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string command = "FONTCONFIG_FILE=$PWD/" + config + " KIT_NO_FONT_CHILD=1 '" + self +
                                "' --gtest_filter=KitNoFontChild.RunsWithoutText >/dev/null 2>" + errors;
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "the child failed";

    std::ifstream in(errors);
    std::string line;
    int lines = 0;
    std::string said;
    while (std::getline(in, line)) {
        if (line.find("Fontconfig") != std::string::npos) continue;  // fontconfig's own warnings
        ++lines;
        said += line + "\n";
    }
    EXPECT_EQ(lines, 1) << said;
    EXPECT_NE(said.find("without text"), std::string::npos) << said;
    std::remove(config.c_str());
    std::remove(errors.c_str());
}

}  // namespace

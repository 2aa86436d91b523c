// Pictures by handle: shared decoding, bad handles, transparency, clipping,
// capture and rotation, all read back from the screen.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/KitFixture.h"

using namespace kit_fixture;

namespace {

// A path is the key to a shared decoded picture, while each load call hands out a handle of its
// own. The three counters checked here move separately: pictures decoded, handles alive and loads
// failed.
TEST_F(KitTest, OnePathIsDecodedOnceAndEveryLoadGetsItsOwnHandle) {
    WriteSolidBmp(File("鉄球.bmp"), 6, 4, kRed);
    WriteSolidBmp(File("other.bmp"), 3, 3, kBlue);

    const int first = LoadImageFile(GamePath("鉄球.bmp").c_str());
    const int second = LoadImageFile(GamePath("鉄球.bmp").c_str());
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(kit_test::DecodedImageCount(), 1);
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(second, &width, &height), 0);
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 4);

    EXPECT_GT(LoadImageFile(GamePath("other.bmp").c_str()), 0);
    EXPECT_EQ(kit_test::DecodedImageCount(), 2);
    // Three handles stand over two pictures: two for the first path and one for other.bmp, whose
    // number is checked but not stored.
    EXPECT_EQ(kit_test::LiveImageHandles(), 3);

    // Giving one handle back leaves the picture to the others.
    EXPECT_EQ(DeleteImage(first), 0);
    EXPECT_EQ(kit_test::LiveImageHandles(), 2);
    // The picture is 6 x 4, so drawn at (100, 100) it covers x 100 to 105 and y 100 to 103. The
    // pixel read next is its last corner, which shows the whole picture outlived the deleted
    // handle.
    EXPECT_EQ(DrawImage(100, 100, second, false), 0);
    EXPECT_EQ(Pixel(105, 103), kRed);
    EXPECT_EQ(kit_test::FailedImageLoads(), 0);
}

TEST_F(KitTest, APictureShowsInItsLanguageWhereThereIsOneAndInJapaneseWhereNot) {
    // The destructor puts the default language back even when an ASSERT leaves the test early,
    // because a failed ASSERT returns from the function and the closing lines would not run.
    struct BackToJapanese {
        ~BackToJapanese() { SetPictureLanguage(""); }
    } back;
    std::filesystem::create_directories(File("en"));
    WriteSolidBmp(File("title.bmp"), 4, 4, kRed);
    WriteSolidBmp(File("en/title.bmp"), 4, 4, kBlue);
    WriteSolidBmp(File("board.bmp"), 4, 4, kGreen);  // no English one
    const int title = LoadImageFile(GamePath("title.bmp").c_str());
    const int board = LoadImageFile(GamePath("board.bmp").c_str());
    ASSERT_GT(title, 0);
    ASSERT_GT(board, 0);
    // The expected colours tell which file was shown: title is red or blue by language, while
    // board stays green because it has only one copy.
    struct Case {
        const char* language;
        std::uint32_t title, board;
    };
    // A switch shows at once through the handles a screen already holds.
    for (const Case& c : {Case{"", kRed, kGreen}, Case{"en", kBlue, kGreen}, Case{"fr", kRed, kGreen},
                          Case{"en", kBlue, kGreen}, Case{"", kRed, kGreen}}) {
        SCOPED_TRACE(std::string("language \"") + c.language + "\"");
        SetPictureLanguage(c.language);
        ClearScreen();
        DrawImage(10, 10, title, false);
        DrawImage(20, 10, board, false);
        EXPECT_EQ(Pixel(11, 11), c.title);
        EXPECT_EQ(Pixel(21, 11), c.board);
        // A fresh load under the current language takes a different path from a switch under an
        // existing handle, so both are compared with the same expected colour.
        const int loaded = LoadImageFile(GamePath("title.bmp").c_str());
        DrawImage(30, 10, loaded, false);
        EXPECT_EQ(Pixel(31, 11), c.title) << "loaded in this language";
    }
    // A missing translation is an ordinary case: neither board.bmp without an English copy nor the
    // language "fr" without a folder may count as a failed load.
    EXPECT_EQ(kit_test::FailedImageLoads(), 0);

    // A damaged copy is said once and leaves the original to be drawn.
    WriteSolidBmp(File("plate.bmp"), 4, 4, kGreen);
    // The English copy has to exist and be unreadable. If it were only absent, the plain fallback
    // tested above would answer and the failure count would stay at 0.
    std::FILE* damaged = std::fopen(File("en/plate.bmp").c_str(), "wb");
    ASSERT_NE(damaged, nullptr);
    std::fputs("not a picture", damaged);
    std::fclose(damaged);
    SetPictureLanguage("en");
    const int plate = LoadImageFile(GamePath("plate.bmp").c_str());
    ASSERT_GT(plate, 0) << "a damaged copy must not lose the picture";
    ClearScreen();
    DrawImage(10, 10, plate, false);
    EXPECT_EQ(Pixel(11, 11), kGreen);
    EXPECT_EQ(kit_test::FailedImageLoads(), 1);
}

TEST_F(KitTest, NamesDifferingOnlyInCaseFindTheFile) {
    WriteSolidBmp(File("board.bmp"), 2, 2, kGreen);
    const int image = LoadImageFile(GamePath("Board.BMP").c_str());
    ASSERT_GT(image, 0);
    EXPECT_EQ(LoadImageFile(GamePath("board.bmp").c_str()) > 0, true);
    // Both spellings have to end at one key as well as one file. A count of 2 would mean that the
    // spelling as given was used to look up the shared picture.
    EXPECT_EQ(kit_test::DecodedImageCount(), 1);
}

// Three ways to fail are covered: a file that is absent, a file that exists but holds no picture,
// and a path with backslashes into folders that do not exist. Each one adds one to the count.
TEST_F(KitTest, FilesThatCannotLoadGiveMinusOneAndAreCounted) {
    std::FILE* text = std::fopen(File("notes.bmp").c_str(), "wb");
    ASSERT_NE(text, nullptr);
    std::fputs("not a picture", text);
    std::fclose(text);

    EXPECT_EQ(LoadImageFile(GamePath("missing.bmp").c_str()), -1);
    EXPECT_EQ(LoadImageFile(GamePath("notes.bmp").c_str()), -1);
    EXPECT_EQ(LoadImageFile("nowhere\\at\\all.jpg"), -1);
    EXPECT_EQ(kit_test::FailedImageLoads(), 3);
    // A failed load must not use up a handle, so callers have nothing to delete after getting -1.
    EXPECT_EQ(kit_test::LiveImageHandles(), 0);
}

// Loading reads just enough to give a size and a handle, and the pixels follow at the first draw.
// Damage in the pixel data therefore shows up as a failed draw and not as a failed load.
TEST_F(KitTest, PixelsAreDecodedWhenFirstDrawnAndABrokenBodyFailsThen) {
    WriteSolidBmp(File("red.bmp"), 10, 8, kRed);
    WriteSolidBmp(File("blue.bmp"), 10, 8, kBlue);
    WriteSolidBmp(File("cut.bmp"), 10, 8, kGreen);
    std::filesystem::resize_file(File("cut.bmp"), 200);  // the header whole, most pixels gone

    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    const int blue = LoadImageFile(GamePath("blue.bmp").c_str());
    const int cut = LoadImageFile(GamePath("cut.bmp").c_str());
    ASSERT_GT(red, 0);
    ASSERT_GT(blue, 0);
    ASSERT_GT(cut, 0) << "its header reads: it fails when its pixels are needed";
    // Three handles exist at this point, yet no pixels have been decoded for them.
    EXPECT_EQ(kit_test::PicturesInMemory(), 0);
    int width = 0, height = 0;
    // The size is answered even for the cut file, because it comes from the header and does not
    // need the pixels.
    EXPECT_EQ(GetImageSize(cut, &width, &height), 0);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 8);

    EXPECT_EQ(DrawImage(100, 100, red, true), 0);
    EXPECT_EQ(Pixel(105, 104), kRed);
    // Only red has been drawn, so blue and cut must still be waiting. Decoding by the handful at
    // the first draw would give a higher count.
    EXPECT_EQ(kit_test::PicturesInMemory(), 1);

    // The straight and the turned draw both have to report the broken picture. The first attempt
    // marks it as failed, and the second must return -1 again without adding to the failure count.
    EXPECT_EQ(DrawImage(200, 100, cut, false), -1);
    EXPECT_EQ(DrawImageRotated(300, 100, 1.0, 0.5, cut, true, false), -1);
    // (205, 104) lies inside the 10 x 8 area the straight draw would have filled, and (300, 100)
    // is the centre of the turned one. White at both shows that no partial picture was painted.
    EXPECT_EQ(Pixel(205, 104), kWhite);
    EXPECT_EQ(Pixel(300, 100), kWhite);
    EXPECT_EQ(kit_test::FailedImageLoads(), 1) << "counted once, however often it is drawn";
    EXPECT_EQ(kit_test::PicturesInMemory(), 1);

    // Turned, the first draw decodes it too.
    EXPECT_EQ(DrawImageRotated(400, 300, 1.0, 0.3, blue, true, false), 0);
    EXPECT_EQ(Pixel(400, 300), kBlue);
    EXPECT_EQ(kit_test::PicturesInMemory(), 2);
}

// No draw is made in this test and the handles are dropped at once, so the presents are the only
// thing that can bring the two pictures into memory.
TEST_F(KitTest, PicturesNotDrawnYetAreDecodedWhileFramesWaitForTheirTurn) {
    WriteSolidBmp(File("a.bmp"), 30, 30, kRed);
    WriteSolidBmp(File("b.bmp"), 30, 30, kBlue);
    ASSERT_GT(LoadImageFile(GamePath("a.bmp").c_str()), 0);
    ASSERT_GT(LoadImageFile(GamePath("b.bmp").c_str()), 0);
    EXPECT_EQ(kit_test::PicturesInMemory(), 0);
    // With pacing on, a present waits for the frame's turn, and that waiting time is used for
    // decoding. Four frames are given for two small pictures.
    kit_test::SetPacing(true);
    for (int frame = 0; frame < 4; ++frame) PresentScreen();
    kit_test::SetPacing(false);
    EXPECT_EQ(kit_test::PicturesInMemory(), 2);
}

// A turned copy is kept only once the same angle is drawn in two frames running. A body at rest
// then costs nothing more, while a tumbling one, with a new angle each frame, does not fill the
// budget.
TEST_F(KitTest, TurnsAtRestAreKeptWithinTheirBudgetAndTumblingOnesAreNot) {
    WriteSolidBmp(File("crate.bmp"), 40, 40, kRed);
    const int crate = LoadImageFile(GamePath("crate.bmp").c_str());
    ASSERT_GT(crate, 0);
    // 200 * 1024 is 204800 bytes, so 25 turns come to about 8 KB each. That is more than the 40 *
    // 40 * 4 = 6400 bytes of the upright picture, because a turned square needs a larger box
    // around it.
    constexpr std::size_t kBudget = 200 * 1024;  // room for about 25 turns of it
    kit_test::SetKeptTurnBudget(kBudget);
    // Angles below are whole multiples of this step, so that each k stands for a turn of its own.
    // A step of zero would make every k the same angle and the counts meaningless, hence the
    // assert.
    const double step = kit_test::KeptTurnStep(crate);
    ASSERT_GT(step, 0.0);
    // One frame drawing the crate at these angle steps: the turns made for it.
    auto turnsMadeInFrame = [&](std::initializer_list<int> steps) {
        // TurnsMade is a running total, so the difference is taken around the draws. The present
        // belongs inside the measured part: it ends the frame, and the rule about consecutive
        // frames depends on that.
        const long before = kit_test::TurnsMade();
        for (int k : steps) EXPECT_EQ(DrawImageRotated(450, 300, 1.0, k * step, crate, true, false), 0);
        PresentScreen();
        return kit_test::TurnsMade() - before;
    };
    EXPECT_EQ(turnsMadeInFrame({1}), 1) << "made for the moment";
    EXPECT_EQ(turnsMadeInFrame({1}), 1) << "drawn again the next frame: made to keep";
    EXPECT_EQ(turnsMadeInFrame({1}), 0) << "kept";
    EXPECT_EQ(turnsMadeInFrame({1, 1}), 0) << "two bodies at the same angle share it";

    // Only the turn at step 1 is kept at this point, which makes this the baseline for the
    // tumbling run.
    const std::size_t restingBytes = kit_test::KeptTurnBytes();
    // Steps 2 to 39 are each drawn in a single frame, so none of the 38 turns earns a place. Step
    // 1 is not drawn during this run and still has to be there afterwards.
    for (int k = 2; k < 40; ++k) EXPECT_EQ(turnsMadeInFrame({k}), 1) << "tumbling, step " << k;
    EXPECT_EQ(kit_test::KeptTurnBytes(), restingBytes) << "a tumbling body's turns are not kept";
    EXPECT_EQ(turnsMadeInFrame({1}), 0) << "the resting turn is still kept";

    // For each new k the first frame makes a passing turn, the second makes the one to keep, and
    // the third must find it. The 98 angles need far more than the budget, so older turns have to
    // be dropped along the way, while step 1 is drawn in every frame and stays in use.
    for (int k = 2; k < 100; ++k) {
        turnsMadeInFrame({1, k});
        turnsMadeInFrame({1, k});
        EXPECT_EQ(turnsMadeInFrame({1, k}), 0) << "a body come to rest at step " << k;
        EXPECT_LE(kit_test::KeptTurnBytes(), kBudget);
    }
    // The upper limit alone would also be met by keeping next to nothing, so at least half the
    // budget, 102400 bytes, must be in use.
    EXPECT_GT(kit_test::KeptTurnBytes(), kBudget / 2);
    EXPECT_EQ(turnsMadeInFrame({99}), 0) << "the last one drawn is kept";
    // Step 2 was last drawn in the first round of the loop, with 97 other angles kept after it,
    // which puts it among the first to go.
    EXPECT_EQ(turnsMadeInFrame({2}), 1) << "one drawn long ago was dropped";
    kit_test::SetKeptTurnBudget(0);
}

TEST_F(KitTest, BadHandlesDrawNothing) {
    WriteSolidBmp(File("red.bmp"), 10, 10, kRed);
    const int deleted = LoadImageFile(GamePath("red.bmp").c_str());
    ASSERT_GT(deleted, 0);
    DeleteImage(deleted);

    // The four values are a number below the first valid handle, the value a failed load returns,
    // a handle already given back, and a number that was not handed out here.
    for (int handle : {0, -1, deleted, 9999}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DrawImage(0, 0, handle, false), -1);
        EXPECT_EQ(DrawImageStretched(0, 0, 900, 600, handle, false), -1);
        EXPECT_EQ(DrawImageRotated(450, 300, 1.0, 0.5, handle, true, false), -1);
        // Null outputs are passed on purpose: a bad handle must give -1 without anything being
        // written through them.
        EXPECT_EQ(GetImageSize(handle, nullptr, nullptr), -1);
        // For the deleted handle this is a second delete, which has to be refused like any unknown
        // handle.
        EXPECT_EQ(DeleteImage(handle), -1);
        EXPECT_EQ(CaptureScreenToImage(0, 0, 900, 600, handle), -1);
    }
    // These points lie on the diagonal of the screen, where the stretched draw over 900 x 600
    // would have painted if a handle had been accepted.
    for (int y : {0, 5, 300, 599}) EXPECT_EQ(Pixel(y, y), kWhite);
}

TEST_F(KitTest, TransparentDrawingBlendsAlphaAndOpaqueDrawingCopiesThePicture) {
    // Opaque red, see-through green, half-transparent blue.
    WriteBmp(File("alpha.bmp"), 3, 1, {0xFFFF0000, 0x0000FF00, 0x800000FF});
    const int image = LoadImageFile(GamePath("alpha.bmp").c_str());
    ASSERT_GT(image, 0);

    DrawImage(10, 10, image, true);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(11, 10), kWhite);
    // Alpha 0x80 is 128 of 255, so white keeps 127 of 255 in red and green, which is 0x7F, and
    // blue stays at 0xFF. The comparison is loose because blending may round either way.
    EXPECT_TRUE(Near(Pixel(12, 10), 0x7F7FFF));

    // Without the transparency flag alpha is ignored and the stored colours are copied, so the
    // see-through pixel comes out as full green and the half-transparent one as full blue.
    DrawImage(20, 10, image, false);
    EXPECT_EQ(Pixel(20, 10), kRed);
    EXPECT_EQ(Pixel(21, 10), kGreen);
    EXPECT_EQ(Pixel(22, 10), kBlue);

    // Pictures with no see-through pixel at all are copied rather than blended: one
    // see-through pixel, even the very last, must still keep the blending (also when
    // stretched).
    std::vector<std::uint32_t> lastSeeThrough(8 * 6, 0xFFFF0000);
    // The last of 48 values is the pixel at x 7, y 5. Drawn at (40, 40) it falls on (47, 45),
    // where the white screen must show through. A scan for transparency that stops early would
    // paint it green.
    lastSeeThrough.back() = 0x0000FF00;
    WriteBmp(File("last.bmp"), 8, 6, lastSeeThrough);
    const int last = LoadImageFile(GamePath("last.bmp").c_str());
    ASSERT_GT(last, 0);
    DrawImage(40, 40, last, true);
    EXPECT_EQ(Pixel(40, 40), kRed);
    EXPECT_EQ(Pixel(47, 45), kWhite);
    // 8 x 6 is stretched to 16 x 12, so every source pixel covers a 2 x 2 block. The see-through
    // one takes x 74 to 75 and y 50 to 51, and its outer corner is read below.
    DrawImageStretched(60, 40, 76, 52, last, true);
    EXPECT_EQ(Pixel(60, 40), kRed);
    EXPECT_EQ(Pixel(75, 51), kWhite);
}

TEST_F(KitTest, StretchedDrawingFillsExactlyItsRectangle) {
    WriteSolidBmp(File("red.bmp"), 2, 2, kRed);
    const int image = LoadImageFile(GamePath("red.bmp").c_str());
    // The right and bottom edges are exclusive: 30 to 50 by 30 to 40 fills x 30 to 49 and y 30 to
    // 39. The reads below take both inner corners and the pixels just beyond three of the sides.
    ASSERT_EQ(DrawImageStretched(30, 30, 50, 40, image, true), 0);
    EXPECT_EQ(Pixel(30, 30), kRed);
    EXPECT_EQ(Pixel(49, 39), kRed);
    EXPECT_EQ(Pixel(50, 39), kWhite);
    EXPECT_EQ(Pixel(49, 40), kWhite);
    EXPECT_EQ(Pixel(29, 30), kWhite);
}

TEST_F(KitTest, ClipLimitsDrawingToItsRectangle) {
    WriteSolidBmp(File("red.bmp"), 900, 600, kRed);
    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    ASSERT_GT(red, 0);
    // The clip is given as two corners with the second one exclusive. The expected rectangle is
    // written out separately instead of being computed, so a mistake in the cutting rule cannot
    // hide in the test as well.
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom;  // the rectangle expected to be drawn, cut to the screen
    };
    const Case cases[] = {
        {100, 60, 400, 90, 100, 60, 400, 90},
        {0, 30, 900, 31, 0, 30, 900, 31},      // one row: a blind's band after one step
        {-50, -20, 30, 40, 0, 0, 30, 40},      // cut at the top-left corner
        {850, 590, 1200, 900, 850, 590, 900, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        // The clip of the previous case is still set here. That does no harm because a clear fills
        // the whole screen regardless of the clip.
        ClearScreen();
        SetClipRect(c.x1, c.y1, c.x2, c.y2);
        DrawImage(0, 0, red, false);
        EXPECT_EQ(Pixel(c.left, c.top), kRed);
        EXPECT_EQ(Pixel(c.right - 1, c.bottom - 1), kRed);
        // A side that lies on the screen's edge has no pixel beyond it to read. For the clip from
        // (-50, -20) to (30, 40) the left and top checks are skipped, and the right and bottom
        // ones read (30, 39) and (29, 40).
        if (c.left > 0) EXPECT_EQ(Pixel(c.left - 1, c.top), kWhite);
        if (c.top > 0) EXPECT_EQ(Pixel(c.left, c.top - 1), kWhite);
        if (c.right < 900) EXPECT_EQ(Pixel(c.right, c.bottom - 1), kWhite);
        if (c.bottom < 600) EXPECT_EQ(Pixel(c.right - 1, c.bottom), kWhite);
    }
    // The clip stays in force until it is set again, so the full rectangle has to be restored
    // before a draw can reach both far corners.
    SetClipRect(0, 0, 900, 600);
    DrawImage(0, 0, red, false);
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(899, 599), kRed);
}

TEST_F(KitTest, AnEmptyClipDrawsNothingAtAll) {
    WriteSolidBmp(File("red.bmp"), 900, 600, kRed);
    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    ASSERT_GT(red, 0);
    // An empty rectangle must not be taken to mean "no clip", which would let the whole picture
    // through. Zero size, swapped corners and rectangles off the screen all have to end in nothing
    // being drawn.
    const int rects[][4] = {
        {0, 0, 900, 0},      // a blind's first step: no rows
        {0, 30, 900, 30},
        {10, 10, 10, 300},   // no columns
        {400, 400, 300, 500},  // turned inside out
        {-40, -40, -10, -10},  // wholly off the screen
        {900, 0, 1000, 600},
    };
    for (const auto& r : rects) {
        SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << "," << r[2] << "," << r[3]);
        ClearScreen();
        SetClipRect(r[0], r[1], r[2], r[3]);
        // Each kind of drawing is tried under the same clip: plain, stretched, turned, line and
        // text. The three pictures would cover every sampled point, the line runs along the
        // sampled row 300, and the text starts at the sampled point (10, 10).
        DrawImage(0, 0, red, false);
        DrawImageStretched(0, 0, 900, 600, red, true);
        DrawImageRotated(450, 300, 1.0, 0.0, red, false, false);
        DrawSegment(0, 300, 899, 300, MakeColor(255, 0, 0), 1);
        DrawTextFormatted(10, 10, MakeColor(255, 0, 0), "%s", "■■■■");
        for (int y : {0, 10, 15, 30, 300, 599})
            for (int x : {0, 10, 15, 450, 899}) ASSERT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    }
    // Clearing is not drawing: it fills the whole screen whatever the clip.
    SetClearColor(0, 0, 255);
    // The clip in force is still the last case, 900 to 1000, wholly off the screen. Blue in the
    // middle shows that the clear did not obey it.
    ClearScreen();
    EXPECT_EQ(Pixel(450, 300), kBlue);
}

// A clear is carried out late, and skipped when the next draw hides it anyway; every
// other first draw after it must still find the screen cleared.
TEST_F(KitTest, AClearShowsWhereverTheNextDrawLeavesTheScreenUncovered) {
    WriteSolidBmp(File("red.bmp"), 900, 600, kRed);
    WriteSolidBmp(File("green.bmp"), 900, 600, kGreen);
    std::vector<std::uint32_t> holed(900 * 600, 0xFF000000u | kGreen);
    // Index 300 * 900 + 450 is the pixel at (450, 300). By its size this picture covers the whole
    // screen, so only its pixel data can tell that the clear underneath is still needed.
    holed[300 * 900 + 450] = 0x00000000;  // one see-through pixel in the middle
    WriteBmp(File("holed.bmp"), 900, 600, holed);
    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    const int green = LoadImageFile(GamePath("green.bmp").c_str());
    const int holedImage = LoadImageFile(GamePath("holed.bmp").c_str());
    const int capture = MakeScreenImage();
    ASSERT_GT(red, 0);
    ASSERT_GT(green, 0);
    ASSERT_GT(holedImage, 0);
    ASSERT_GT(capture, 0);
    struct Case {
        const char* name;
        // This is a plain function pointer, so the lambdas below cannot capture anything, and the
        // image handles are passed in as arguments.
        void (*draw)(int green, int holed, int capture);
        int x, y;             // a pixel to look at afterwards
        std::uint32_t shows;  // green where the draw covers it, blue where the clear must show
    };
    // The cases probe the decision to skip a clear from both sides: full opaque cover in several
    // forms, then draws that miss by a single row or column, by a clip or by one see-through
    // pixel. Drawn from x = 1, for instance, the picture leaves column 0 open, and that must be
    // blue.
    const Case cases[] = {
        {"opaque over the whole screen", [](int g, int, int) { DrawImage(0, 0, g, false); }, 450, 300, kGreen},
        {"a picture that is opaque everywhere, drawn see-through", [](int g, int, int) { DrawImage(0, 0, g, true); },
         899, 599, kGreen},
        {"opaque but turned by nothing", [](int g, int, int) { DrawImageRotated(450, 300, 1.0, 0.0, g, false, false); },
         0, 0, kGreen},
        {"one pixel short on the left", [](int g, int, int) { DrawImage(1, 0, g, false); }, 0, 300, kBlue},
        {"stretched short of the right", [](int g, int, int) { DrawImageStretched(0, 0, 899, 600, g, false); }, 899,
         300, kBlue},
        {"stretched short of the bottom", [](int g, int, int) { DrawImageStretched(0, 0, 900, 599, g, false); }, 450,
         599, kBlue},
        {"under a clip", [](int g, int, int) { SetClipRect(0, 0, 900, 300); DrawImage(0, 0, g, false); }, 450, 450,
         kBlue},
        {"see-through where the picture is", [](int, int h, int) { DrawImage(0, 0, h, true); }, 450, 300, kBlue},
        {"a handle that draws nothing", [](int, int, int) { DrawImage(0, 0, 9999, false); }, 450, 300, kBlue},
        {"a line only", [](int, int, int) { DrawSegment(0, 0, 899, 0, MakeColor(0, 255, 0), 1); }, 450, 300, kBlue},
        {"nothing", [](int, int, int) {}, 450, 300, kBlue},
        {"a capture, drawn back", [](int, int, int c) {
             // Capturing reads the screen, so a clear that is still pending has to be carried out
             // first. Otherwise the copy would hold the red picture from before it.
             CaptureScreenToImage(0, 0, 900, 600, c);
             DrawImage(0, 0, c, false);
         }, 450, 300, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with a clip leaves the lower half of the screen shut off, so each round starts
        // by opening it again.
        SetClipRect(0, 0, 900, 600);
        // Red is the sign of a lost clear: a pixel that is neither covered nor cleared would still
        // show it, and no case expects red.
        DrawImage(0, 0, red, false);
        SetClearColor(0, 0, 255);
        ClearScreen();
        c.draw(green, holedImage, capture);
        EXPECT_EQ(Pixel(c.x, c.y), c.shows);
    }
}

TEST_F(KitTest, ACaptureHoldsTheScreenAndDrawsItBack) {
    WriteSolidBmp(File("green.bmp"), 30, 20, kGreen);
    const int green = LoadImageFile(GamePath("green.bmp").c_str());
    const int capture = MakeScreenImage();
    ASSERT_GT(capture, 0);
    EXPECT_EQ(kit_test::ImageWidth(capture), 900);
    EXPECT_EQ(kit_test::ImageHeight(capture), 600);
    DrawImage(100, 200, green, false);
    DrawSegment(0, 599, 899, 599, MakeColor(255, 0, 0), 1);

    ASSERT_EQ(CaptureScreenToImage(0, 0, 900, 600, capture), 0);
    SetClearColor(0, 0, 0);
    ClearScreen();
    // The screen must really be black before the capture is drawn, or the checks below could be
    // reading the old contents.
    EXPECT_EQ(Pixel(110, 210), 0u);
    DrawImage(0, 0, capture, false);
    EXPECT_EQ(Pixel(100, 200), kGreen);
    EXPECT_EQ(Pixel(129, 219), kGreen);
    // One column beyond the 30 x 20 square the capture shows white, not the new black, so the
    // background was copied along with the drawing. The red line read next does the same for the
    // bottom row.
    EXPECT_EQ(Pixel(130, 219), kWhite);
    EXPECT_EQ(Pixel(450, 599), kRed);

    // Only a rectangle of the image's own size, inside the screen, into an image made for it.
    EXPECT_EQ(CaptureScreenToImage(0, 0, 800, 600, capture), -1);
    // The width is right here, 899 - (-1) = 900, so it is the start outside the screen that gets
    // this one refused.
    EXPECT_EQ(CaptureScreenToImage(-1, 0, 899, 600, capture), -1);
    // The rectangle matches the 30 x 20 picture exactly. It is refused because the handle belongs
    // to a loaded file and not to an image from MakeScreenImage.
    EXPECT_EQ(CaptureScreenToImage(0, 0, 30, 20, green), -1);
}

TEST_F(KitTest, RotationTurnsClockwiseAboutTheCentre) {
    // A 20 x 10 bar: red on its left half, blue on its right.
    std::vector<std::uint32_t> bar;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) bar.push_back(x < 10 ? 0xFFFF0000 : 0xFF0000FF);
    WriteBmp(File("bar.bmp"), 20, 10, bar);
    const int image = LoadImageFile(GamePath("bar.bmp").c_str());
    ASSERT_GT(image, 0);

    // Upright, the bar covers about x 190 to 209 and y 195 to 204. A quarter turn takes an offset
    // (dx, dy) to (-dy, dx), as y grows downwards: red at (192, 200) has offset (-8, 0), which
    // becomes (0, -8), the point (200, 192).
    struct Case {
        double angle;
        double scale;
        bool flip;
        int redX, redY, blueX, blueY;  // a point on each half, as drawn about (200, 200)
        int emptyX, emptyY;            // just outside the turned bar
    };
    // The empty point lies 7 pixels off the centre across the bar, whose half thickness is 5. At
    // scale 2 that half becomes 10, so the point moves out to 12.
    const Case cases[] = {
        {0.0, 1.0, false, 192, 200, 208, 200, 200, 207},
        {M_PI / 2, 1.0, false, 200, 192, 200, 208, 207, 200},  // right end goes down
        {-M_PI / 2, 1.0, false, 200, 208, 200, 192, 207, 200},
        {M_PI, 1.0, false, 208, 200, 192, 200, 200, 207},
        {0.0, 2.0, false, 182, 200, 218, 200, 200, 212},
        {0.0, 1.0, true, 208, 200, 192, 200, 200, 207},       // mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scale " << c.scale << " flip " << c.flip);
        ClearScreen();
        ASSERT_EQ(DrawImageRotated(200, 200, c.scale, c.angle, image, false, c.flip), 0);
        EXPECT_EQ(Pixel(c.redX, c.redY), kRed);
        EXPECT_EQ(Pixel(c.blueX, c.blueY), kBlue);
        EXPECT_EQ(Pixel(c.emptyX, c.emptyY), kWhite);
    }
}

TEST_F(KitTest, SegmentsAreDrawnInTheirColour) {
    DrawSegment(10, 50, 200, 50, MakeColor(0, 0, 255), 1);
    DrawSegment(300, 10, 300, 100, MakeColor(0, 255, 0), 1);
    EXPECT_EQ(Pixel(100, 50), kBlue);
    // The row below a line of thickness 1 must stay untouched, as must the column beside the
    // upright one.
    EXPECT_EQ(Pixel(100, 51), kWhite);
    EXPECT_EQ(Pixel(300, 60), kGreen);
    EXPECT_EQ(Pixel(301, 60), kWhite);
    // Three different values show the order of the bytes, red highest and blue lowest, which pure
    // colours checked one at a time could leave in doubt.
    EXPECT_EQ(MakeColor(1, 2, 3), 0x010203);
}

// This uses TEST without the fixture, because starting and shutting down the kit is what is being
// tested and has to happen here by hand.
TEST(KitLifetime, StartsAgainAfterShutdownWithNothingLeftOver) {
    kit_test::SetPacing(false);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(InitializeKit(), 0) << KitError();
        EXPECT_STREQ(KitError(), "");
        EXPECT_EQ(kit_test::LiveImageHandles(), 0);
        EXPECT_EQ(kit_test::DecodedImageCount(), 0);
        // The image is left undeleted on purpose. The zero counts at the start of the next round
        // then show that shutting down released it.
        EXPECT_GT(MakeScreenImage(), 0);
        SetClearColor(0, 255, 0);
        ClearScreen();
        EXPECT_EQ(PresentScreen(), 0);
        // The count is 1 in each of the three rounds, so it begins again with every start and does
        // not run on.
        EXPECT_EQ(kit_test::PresentCount(), 1);
        EXPECT_EQ(kit_test::ReadScreenPixel(5, 5), kGreen);
        EXPECT_EQ(ShutdownKit(), 0);
    }
}

TEST(KitLifetime, AFailedStartKeepsTheReason) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // The text is copied before setenv is called, since changing the variable may invalidate the
    // pointer that getenv returned. After that the pointer only tells whether the variable was
    // set.
    const std::string saved = before ? before : "";
    // SDL picks its video driver by this variable, so a name no driver has makes the start fail in
    // a repeatable way.
    setenv("SDL_VIDEODRIVER", "no_such_video_driver", 1);
    EXPECT_EQ(InitializeKit(), -1);
    EXPECT_STRNE(KitError(), "");
    // After a failed start, drawing has to return an error and not rely on a screen that was never
    // set up.
    EXPECT_EQ(DrawTextFormatted(0, 0, 0, "x"), -1);
    if (before) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again. Setting it to an empty string would not be
        // the same state for the tests that follow.
        unsetenv("SDL_VIDEODRIVER");
    }
    // And the next start succeeds.
    ASSERT_EQ(InitializeKit(), 0) << KitError();
    // The reason from the failed start must not linger once a start has succeeded.
    EXPECT_STREQ(KitError(), "");
    ShutdownKit();
}

}  // namespace

namespace {

// A window twice the screen's size draws at twice the resolution; the game's
// pixels must land exactly where they do at the screen's own size.
TEST_F(KitTest, DrawingLandsOnTheSamePixelsInALargerWindow) {
    WriteSolidBmp(File("red.bmp"), 900, 600, kRed);
    WriteSolidBmp(File("green.bmp"), 10, 10, kGreen);
    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    const int green = LoadImageFile(GamePath("green.bmp").c_str());
    DrawImage(40, 40, green, false);
    // The tests run on the CPU renderer, which stays at the screen's own resolution unless this is
    // switched on, so the larger window alone would not give a scale of 2.
    kit_test::SetSoftwareSupersampling(true);
    kit_test::ResizeWindow(1800, 1200);
    ASSERT_EQ(kit_test::RenderScale(), 2);
    // What was drawn before is kept (its edges may soften until the next frame).
    EXPECT_EQ(Pixel(45, 45), kGreen);
    // This point is ten pixels clear of the square, which ends at x 49, so softened edges cannot
    // reach it.
    EXPECT_EQ(Pixel(60, 45), kWhite);
    DrawImage(40, 40, green, false);
    EXPECT_EQ(Pixel(40, 40), kGreen);
    EXPECT_EQ(Pixel(49, 49), kGreen);
    EXPECT_EQ(Pixel(50, 49), kWhite);
    EXPECT_EQ(Pixel(39, 40), kWhite);

    // A blind's band of one row.
    SetClipRect(0, 30, 900, 31);
    // At scale 2 the clip from row 30 to row 31 covers the two real rows 60 and 61. An error of
    // one real row would show in row 29 or row 31 of the game's pixels, which are read below.
    DrawImage(0, 0, red, false);
    SetClipRect(0, 0, 900, 600);
    EXPECT_EQ(Pixel(0, 29), kWhite);
    EXPECT_EQ(Pixel(0, 30), kRed);
    EXPECT_EQ(Pixel(899, 30), kRed);
    EXPECT_EQ(Pixel(0, 31), kWhite);

    const int capture = MakeScreenImage();
    // The capture is still asked for in the game's 900 x 600 pixels. It must be accepted at the
    // doubled resolution and come back in the same places.
    ASSERT_EQ(CaptureScreenToImage(0, 0, 900, 600, capture), 0);
    ClearScreen();
    DrawImage(0, 0, capture, false);
    EXPECT_EQ(Pixel(45, 45), kGreen);
    EXPECT_EQ(Pixel(450, 30), kRed);
    EXPECT_EQ(Pixel(450, 31), kWhite);

    // Back to the screen's own size.
    kit_test::ResizeWindow(900, 600);
    EXPECT_EQ(kit_test::RenderScale(), 1);
    // Going back to scale 1 must carry over what is on the screen, just as growing the window did.
    EXPECT_EQ(Pixel(45, 45), kGreen);
    EXPECT_EQ(PresentScreen(), 0);
}

TEST_F(KitTest, TheCpuRendererKeepsTheScreensOwnResolution) {
    kit_test::ResizeWindow(1800, 1200);
    // The window has doubled, but the scale must stay at 1 while supersampling is off.
    EXPECT_EQ(kit_test::RenderScale(), 1);
    DrawSegment(0, 30, 899, 30, MakeColor(255, 0, 0), 1);
    EXPECT_EQ(Pixel(450, 30), kRed);
    EXPECT_EQ(Pixel(450, 31), kWhite);
    // The switch takes effect at once, without another resize, and the line drawn before it has to
    // survive the change of resolution.
    kit_test::SetSoftwareSupersampling(true);
    EXPECT_EQ(kit_test::RenderScale(), 2);
    EXPECT_EQ(Pixel(450, 30), kRed);
}

}  // namespace

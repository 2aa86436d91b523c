// Turned pictures made and kept by the kit against SDL's own turning: identical at
// the kept angle steps, and between steps different only where an edge moves by
// a pixel at most.
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/KitFixture.h"
#include "tools/shots/ScreenCompare.h"

namespace {
using namespace kit_fixture;

// Colours that change across the picture, see-through in one corner and half
// see-through along one side, so that both the blending and the alpha show. A round
// one is a disc with a half see-through rim, see-through (but coloured) outside: the
// kit turns it only within its circle, and must not lose the rim. A framed one has a
// see-through window in its middle, so that a row holds two opaque runs with a gap
// between them that the kit draws in pieces around.
void WritePatterned(const std::filesystem::path& file, int width, int height, bool round, bool framed = false) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t alpha = 255;
            const double radius = std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
            if (round) alpha = radius < width / 2.0 - 2 ? 255 : radius < width / 2.0 ? 128 : 0;
            else if (x + y < width / 4) alpha = 0;
            else if (y >= height - 3) alpha = 128;
            if (framed && x > width / 4 && x < width - width / 4 && y > height / 3 && y < height - height / 3) alpha = 0;
            const std::uint32_t red = (x * 255) / width, green = (y * 255) / height, blue = ((x ^ y) & 8) ? 200 : 40;
            pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    WriteBmp(file, width, height, pixels);
}

class KitTurning : public KitTest {
protected:
    // The screen after drawing the picture turned on a white screen, by SDL or by the kit.
    std::vector<std::uint32_t> Drawn(int image, double angle, bool flip, bool keptByKit) {
        kit_test::SetCpuDrawing(keptByKit);
        ClearScreen();
        EXPECT_EQ(DrawImageRotated(450, 300, 1.0, angle, image, true, flip), 0);
        std::vector<std::uint32_t> screen = kit_test::ReadScreen();
        kit_test::SetCpuDrawing(true);
        return screen;
    }
    void TearDown() override {
        kit_test::SetCpuDrawing(true);
        KitTest::TearDown();
    }
};

struct Shape {
    const char* name;
    int width, height;  // small pictures keep every angle, the large ones only their last
    bool round;
    bool framed = false;
};
constexpr Shape kShapes[] = {{"odd.bmp", 37, 23, false},   {"square.bmp", 60, 60, false},
                             {"large.bmp", 300, 140, false}, {"disc.bmp", 51, 51, true},
                             {"ball.bmp", 200, 200, true},   {"framed.bmp", 90, 64, false, true}};

TEST_F(KitTurning, KeptTurnsMatchSdlPixelForPixelAtTheirAngleSteps) {
    for (const Shape& shape : kShapes) {
        WritePatterned(File(shape.name), shape.width, shape.height, shape.round, shape.framed);
        const int image = LoadImageFile(GamePath(shape.name).c_str());
        ASSERT_GT(image, 0);
        const double step = kit_test::KeptTurnStep(image);
        ASSERT_GT(step, 0.0);
        const int steps = static_cast<int>(std::lround(2.0 * M_PI / step));
        ASSERT_EQ(steps % 4, 0) << "quarter turns must be steps";
        // A few steps, the quarter turns, the last step, backwards and past a whole turn.
        for (int k : {1, 7, steps / 8 + 3, steps / 4, steps / 2, 3 * steps / 4 - 1, steps - 1, -5, steps + 11}) {
            for (bool flip : {false, true}) {
                const double angle = k * step;
                const std::vector<std::uint32_t> bySdl = Drawn(image, angle, flip, false);
                const std::vector<std::uint32_t> byKit = Drawn(image, angle, flip, true);
                const screen_compare::Differences d = screen_compare::Compare(bySdl, byKit, 900, 600, 0);
                EXPECT_EQ(d.differing, 0) << shape.name << " step " << k << (flip ? " flipped" : "") << ": first at ("
                                          << d.firstX << ", " << d.firstY << ")";
                // Drawn again and again, as a body at rest is: the kept turn gives the
                // same pixels however the kit comes to draw it.
                for (int again = 0; again < 12; ++again) {
                    EXPECT_EQ(Drawn(image, angle, flip, true), byKit) << shape.name << " step " << k << " draw " << again;
                }
            }
        }
    }
}

TEST_F(KitTurning, BetweenStepsOnlyEdgesMoveByAPixel) {
    for (const Shape& shape : kShapes) {
        WritePatterned(File(shape.name), shape.width, shape.height, shape.round, shape.framed);
        const int image = LoadImageFile(GamePath(shape.name).c_str());
        ASSERT_GT(image, 0);
        for (double angle : {0.3, 1.0001, 2.5, -0.77, 0.004, 3.14159}) {
            const std::vector<std::uint32_t> bySdl = Drawn(image, angle, false, false);
            const std::vector<std::uint32_t> byKit = Drawn(image, angle, false, true);
            const screen_compare::Differences d = screen_compare::Compare(bySdl, byKit, 900, 600, 12);
            EXPECT_EQ(d.unexplained, 0) << shape.name << " at " << angle << ": " << d.differing
                                        << " differ, first unexplained at (" << d.firstX << ", " << d.firstY << ")";
        }
    }
}

TEST_F(KitTurning, ClipAndTransparencyApplyToKeptTurns) {
    WriteSolidBmp(File("red.bmp"), 40, 40, kRed);
    const int red = LoadImageFile(GamePath("red.bmp").c_str());
    ASSERT_GT(red, 0);
    // Drawn twice at one angle (the second from the kept turn), cut by a clip at x = 450.
    for (int pass = 0; pass < 2; ++pass) {
        ClearScreen();
        SetClipRect(0, 0, 450, 600);
        ASSERT_EQ(DrawImageRotated(450, 300, 1.0, 0.6, red, true, false), 0);
        SetClipRect(0, 0, 900, 600);
        EXPECT_TRUE(Near(Pixel(440, 300), kRed)) << "pass " << pass;
        EXPECT_TRUE(Near(Pixel(460, 300), kWhite)) << "pass " << pass;
        EXPECT_TRUE(Near(Pixel(450, 330), kWhite)) << "outside the turned square, pass " << pass;
    }
    // An empty clip draws nothing and still succeeds.
    ClearScreen();
    SetClipRect(10, 10, 10, 10);
    EXPECT_EQ(DrawImageRotated(450, 300, 1.0, 0.6, red, true, false), 0);
    SetClipRect(0, 0, 900, 600);
    EXPECT_TRUE(Near(Pixel(450, 300), kWhite));
}

}  // namespace

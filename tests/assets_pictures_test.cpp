// The generated pictures, as the game and SDL_image see them (run from the build folder).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/KeyTable.h"
#include "kit/Kit.h"
#include "kit/KitTesting.h"
#include "tools/driver/PlayDriver.h"

namespace {

enum Shape { Box, Ball, Free };

struct Picture {
    const char* path;  // as the game writes it
    int width;         // the size of the body the picture is drawn on (Free: any size)
    int height;
    Shape shape;
};

// Sizes follow the bodies that carry the pictures; a ball of radius r is 2r x 2r.
const Picture kPictures[] = {
    {"picture\\startdemo\\block1.bmp", 80, 80, Box},
    {"picture\\startdemo\\block2.bmp", 120, 50, Box},
    {"picture\\startdemo\\block3.bmp", 60, 60, Ball},
    {"picture\\startdemo\\block4.bmp", 120, 120, Ball},
    {"picture\\startdemo\\block5.bmp", 30, 30, Ball},
    {"picture\\startdemo\\block6.bmp", 150, 30, Box},
    {"picture\\startdemo\\タイトル.bmp", 400, 100, Box},
    {"picture\\menu\\menu_back.bmp", 900, 600, Box},
    {"picture\\menu\\BB1.bmp", 50, 50, Box}, {"picture\\menu\\BB2.bmp", 50, 50, Box},
    {"picture\\menu\\BB3.bmp", 50, 50, Box}, {"picture\\menu\\BB4.bmp", 50, 50, Box},
    {"picture\\menu\\BR1.bmp", 50, 50, Box}, {"picture\\menu\\BR2.bmp", 50, 50, Box},
    {"picture\\menu\\BR3.bmp", 50, 50, Box}, {"picture\\menu\\BR4.bmp", 50, 50, Box},
    {"picture\\menu\\BW1.bmp", 50, 50, Box}, {"picture\\menu\\BW2.bmp", 50, 50, Box},
    {"picture\\menu\\BW3.bmp", 50, 50, Box}, {"picture\\menu\\BW4.bmp", 50, 50, Box},
    {"picture\\menu\\BF1.bmp", 50, 50, Box}, {"picture\\menu\\BF2.bmp", 50, 50, Box},
    {"picture\\menu\\BF3.bmp", 50, 50, Box}, {"picture\\menu\\BF4.bmp", 50, 50, Box},
    {"picture\\得点板.bmp", 0, 0, Free},
    {"picture\\game1\\T\\TBac.bmp", 900, 600, Box},
    {"picture\\game1\\Title.bmp", 500, 300, Box},
    {"picture\\game1\\鉄球台.bmp", 120, 60, Box},
    {"picture\\game1\\鉄球.bmp", 70, 70, Ball},
    {"picture\\game1\\コンクリ台.bmp", 800, 50, Box},
    {"picture\\game1\\T\\レンガブロック.bmp", 40, 80, Box},
    {"picture\\game1\\S1\\コンクリ台.bmp", 340, 60, Box},
    {"picture\\game1\\S1\\S1ブロック.bmp", 40, 40, Box},
    {"picture\\game1\\S2\\コンクリ台1.bmp", 500, 60, Box},
    {"picture\\game1\\S2\\ブロック1.bmp", 30, 160, Box},
    {"picture\\game1\\S2\\ブロック2.bmp", 30, 100, Box},
    {"picture\\game1\\S2\\ブロック3.bmp", 40, 40, Ball},
    {"picture\\game1\\S2\\ブロック4.bmp", 60, 60, Box},
    {"picture\\game1\\S2\\ブロック5.bmp", 30, 30, Box},
    {"picture\\game1\\S2\\ブロック6.bmp", 30, 240, Box},
    {"picture\\game1\\S2\\ブロック7.bmp", 100, 100, Box},
    {"picture\\game1\\S3\\コンクリ台1.bmp", 320, 60, Box},
    {"picture\\game1\\S3\\ブロック1.bmp", 40, 40, Box},
    {"picture\\game1\\S3\\ブロック2.bmp", 60, 60, Ball},
    {"picture\\game1\\S3\\ブロック3.bmp", 320, 40, Box},
    {"picture\\game1\\S3\\ゴム台特大.bmp", 400, 40, Box},
    {"picture\\game1\\S3\\ゴム台大.bmp", 300, 40, Box},
    {"picture\\game1\\S3\\ゴム台小.bmp", 100, 40, Box},
    {"picture\\game1\\S4\\レンガブロック.bmp", 40, 40, Box},
    {"picture\\game1\\S4\\コンクリ台.bmp", 200, 60, Box},
    {"picture\\game1\\S4\\コンクリ壁.bmp", 100, 40, Box},
    {"picture\\game2\\木と一本道.JPG", 900, 600, Box},
    {"picture\\game2\\Title.bmp", 450, 450, Ball},
    {"picture\\game2\\赤丸.bmp", 60, 60, Ball},
    {"picture\\game2\\プレイヤ.bmp", 60, 60, Ball},
    {"picture\\game2\\T\\台.bmp", 800, 60, Box},
    {"picture\\game2\\T\\壁.bmp", 60, 400, Box},
    {"picture\\game2\\T\\小台.bmp", 100, 40, Box},
    {"picture\\game2\\1\\台.bmp", 500, 60, Box},
    {"picture\\game2\\1\\小台.bmp", 160, 40, Box},  // two ledges of 160 x 40, one of 200 x 40
    {"picture\\game2\\2\\台.bmp", 400, 40, Box},
    {"picture\\game2\\2\\小台.bmp", 140, 30, Box},
    {"picture\\game2\\2\\中台.bmp", 200, 30, Box},
    {"picture\\game2\\2\\天井.bmp", 800, 40, Box},
    {"picture\\game2\\2\\壁.bmp", 40, 500, Box},
    {"picture\\game2\\2\\ブロック1.bmp", 250, 50, Box},
    {"picture\\game2\\ダミー丸.bmp", 60, 60, Ball},
    {"picture\\game2\\3\\壁.bmp", 40, 250, Box},
    {"picture\\game2\\3\\ストッパー.bmp", 60, 60, Box},
    {"picture\\game2\\3\\軸.bmp", 80, 80, Ball},
    {"picture\\game2\\3\\シーソー.bmp", 700, 40, Box},
    {"picture\\game2\\VS\\台.bmp", 700, 60, Box},
    {"picture\\game2\\VS\\小台.bmp", 160, 40, Box},
    {"picture\\game3\\宇宙.jpg", 900, 600, Box},
    {"picture\\game3\\Title.bmp", 450, 350, Box},
    {"picture\\game3\\プレイヤ.bmp", 60, 60, Box},
    {"picture\\game3\\外壁よこ.bmp", 900, 40, Box},
    {"picture\\game3\\外壁たて.bmp", 40, 600, Box},
    {"picture\\game3\\T\\台.bmp", 800, 60, Box},
    {"picture\\game3\\T\\壁.bmp", 60, 600, Box},
    {"picture\\game3\\1\\通路.bmp", 500, 40, Box},
    {"picture\\game3\\1\\壁1.bmp", 200, 40, Box},
    {"picture\\game3\\2\\GP1.bmp", 100, 100, Ball},
    {"picture\\game3\\2\\GP2.bmp", 60, 60, Ball},
    {"picture\\game3\\2\\GP3.bmp", 80, 80, Ball},
    {"picture\\game3\\2\\GP4.bmp", 80, 80, Ball},
    {"picture\\game3\\2\\GP5.bmp", 80, 80, Ball},
    {"picture\\game3\\3\\GP1.bmp", 100, 100, Ball},
    {"picture\\game3\\3\\バ－.bmp", 500, 40, Box},  // U+FF0D, not the long-vowel mark
    {"picture\\game3\\3\\トラップ.bmp", 300, 40, Box},
    {"picture\\game3\\3\\外壁1たて.bmp", 40, 300, Box},
    {"picture\\game3\\4\\Sun.bmp", 700, 700, Ball},
    {"picture\\game3\\4\\雑魚1.bmp", 100, 60, Box},
    {"picture\\game3\\4\\雑魚2.bmp", 80, 80, Box},
    {"picture\\game3\\4\\雑魚3.bmp", 80, 80, Ball},
    {"picture\\game4\\背景.JPG", 900, 600, Box},
    {"picture\\game4\\台.jpg", 1000, 40, Box},
    {"picture\\game4\\行動板.bmp", 0, 0, Free},
    {"picture\\game4\\メニュー板.bmp", 0, 0, Free},
    {"picture\\game4\\ブロック小.bmp", 40, 40, Box},
    {"picture\\game4\\ブロック中.bmp", 70, 70, Box},
    {"picture\\game4\\ブロック大.bmp", 100, 100, Box},
    {"picture\\game4\\玉小.bmp", 40, 40, Ball},
    {"picture\\game4\\玉中.bmp", 70, 70, Ball},
    {"picture\\game4\\玉大.bmp", 100, 100, Ball},
    {"picture\\game4\\車体.bmp", 200, 40, Box},
    {"picture\\game4\\車輪.bmp", 60, 60, Ball},
    {"picture\\game4\\ボム.bmp", 0, 0, Free},
    {"picture\\game4\\磁石.bmp", 0, 0, Free},
    {"picture\\game4\\ヨーヨー.bmp", 80, 80, Ball},
    {"picture\\game4\\重力シンボル.bmp", 0, 0, Free},
    {"picture\\game4\\爆風.bmp", 0, 0, Free},
    {"picture\\game4\\ダミー.bmp", 0, 0, Free},
};

std::string FileOf(const char* gamePath) {
    std::string file = gamePath;
    std::replace(file.begin(), file.end(), '\\', '/');
    return file;
}

// A picture loaded with SDL_image and turned into RGBA bytes for reading.
class LoadedPicture {
public:
    explicit LoadedPicture(const char* gamePath) {
        SDL_Surface* loaded = IMG_Load(FileOf(gamePath).c_str());
        if (loaded) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~LoadedPicture() { SDL_FreeSurface(surface); }
    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    const std::uint8_t* At(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    // Perceived brightness 0..1 of one pixel.
    double Luminance(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
    }
    // The brightness that `share` of the rectangle's pixels stay below.
    double LuminancePercentile(int x0, int y0, int x1, int y1, double share) const {
        std::vector<double> values;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) values.push_back(Luminance(x, y));
        std::sort(values.begin(), values.end());
        return values[static_cast<size_t>(share * (values.size() - 1))];
    }

private:
    SDL_Surface* surface = nullptr;
};

}  // namespace

// Through the game's own loader: backslash paths, UTF-8 names, every picture, at its body's size.
TEST(AssetsPictures, EveryPictureLoadsThroughTheKitAtItsBodySize) {
    PlayDriver game;
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(kit_test::FailedImageLoads(), 0) << "the game's start-up could not load some of its pictures";
    for (const Picture& picture : kPictures) {
        const int handle = LoadImageFile(picture.path);
        ASSERT_GE(handle, 0) << picture.path << " did not load";
        EXPECT_GT(kit_test::ImageWidth(handle), 0) << picture.path;
        if (picture.shape == Free) continue;
        EXPECT_EQ(kit_test::ImageWidth(handle), picture.width) << picture.path;
        EXPECT_EQ(kit_test::ImageHeight(handle), picture.height) << picture.path;
    }
    EXPECT_EQ(kit_test::FailedImageLoads(), 0);
}

// A key's on-screen button shows its own picture: a key added to the table with a
// picture the generator does not make would be a blank square under the finger.
TEST(AssetsPictures, EveryKeyWithATouchButtonHasItsPicture) {
    PlayDriver game;
    ASSERT_TRUE(game.Started());
    for (const KeyRow& row : kKeyTable) {
        if (!row.touchPicture) continue;
        const std::string path = std::string("picture\\touch\\") + row.touchPicture + ".bmp";
        const int handle = LoadImageFile(path.c_str());
        ASSERT_GE(handle, 0) << row.name << ": " << path << " did not load";
        EXPECT_EQ(kit_test::ImageWidth(handle), 96) << path;
        EXPECT_EQ(kit_test::ImageHeight(handle), 96) << path;
    }
}

// A ball's picture is see-through outside its circle and solid inside, so that
// it looks round however it turns.
TEST(AssetsPictures, BallPicturesAreSeeThroughOutsideTheirCircle) {
    int balls = 0;
    for (const Picture& picture : kPictures) {
        if (picture.shape != Ball) continue;
        ++balls;
        LoadedPicture image(picture.path);
        ASSERT_TRUE(image.Ok()) << picture.path << ": " << IMG_GetError();
        const int w = image.Width(), h = image.Height();
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(image.Alpha(x, y), 0) << picture.path << " corner (" << x << ", " << y << ")";
        EXPECT_EQ(image.Alpha(w / 2, h / 2), 255) << picture.path << " centre";
        EXPECT_EQ(image.Alpha(w / 2, 3), 255) << picture.path << " just inside the top of the circle";
    }
    EXPECT_EQ(balls, 24);
}

// A box's picture fills its body to the last pixel: a ball bounces off the box's
// corners and edges, so a rounded corner, a pill shape or a panel shorter than the
// body would show the ball bouncing off nothing. Every pixel of the border is solid.
TEST(AssetsPictures, BoxPicturesFillTheirBodyToTheEdges) {
    for (const Picture& picture : kPictures) {
        if (picture.shape != Box) continue;
        LoadedPicture image(picture.path);
        ASSERT_TRUE(image.Ok()) << picture.path << ": " << IMG_GetError();
        const int w = image.Width(), h = image.Height();
        EXPECT_EQ(image.Alpha(w / 2, h / 2), 255) << picture.path << " centre";
        int seeThrough = 0;
        std::string first;
        auto check = [&](int x, int y) {
            if (image.Alpha(x, y) == 255) return;
            if (seeThrough++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") alpha " +
                        std::to_string(image.Alpha(x, y));
        };
        for (int x = 0; x < w; ++x) {
            check(x, 0);
            check(x, h - 1);
        }
        for (int y = 1; y < h - 1; ++y) {
            check(0, y);
            check(w - 1, y);
        }
        EXPECT_EQ(seeThrough, 0) << picture.path << ": " << seeThrough
                                 << " border pixels not solid, first at " << first;
    }
}

// Where the game writes on a picture, the text must stand out: white text on
// dark, black or olive text on light. Rows of text sit at the top left and at y 550.
TEST(AssetsPictures, TextStaysReadableWhereTheGameWritesIt) {
    struct Area {
        const char* path;
        int x0, y0, x1, y1;  // where the text goes, in the picture's own pixels
        bool whiteText;
    };
    const Area areas[] = {
        {"picture\\menu\\menu_back.bmp", 5, 5, 420, 40, false},
        {"picture\\menu\\menu_back.bmp", 5, 550, 200, 585, false},
        {"picture\\game1\\T\\TBac.bmp", 5, 5, 600, 160, true},
        {"picture\\game1\\T\\TBac.bmp", 5, 550, 600, 580, true},
        {"picture\\game2\\木と一本道.JPG", 5, 5, 600, 160, false},
        {"picture\\game2\\木と一本道.JPG", 5, 550, 120, 580, false},
        {"picture\\game3\\宇宙.jpg", 5, 5, 600, 160, true},
        {"picture\\game3\\宇宙.jpg", 5, 550, 600, 580, true},
        {"picture\\game4\\背景.JPG", 5, 5, 400, 125, true},
        {"picture\\得点板.bmp", 40, 60, 280, 140, true},          // the result, 80 px
        // Ceilings under the rolling game's key help at (5, 5) and (5, 40), 25 px: the
        // level 2 ceiling spans (50..850, 10..50), the arena's (100..800, 20..80); the
        // tutorial's ceiling is its floor picture centred on y = 0, and that floor's
        // lower part carries the bottom row at y 550.
        {"picture\\game2\\2\\天井.bmp", 2, 2, 220, 38, false},
        {"picture\\game2\\VS\\台.bmp", 2, 2, 170, 46, false},
        {"picture\\game2\\T\\台.bmp", 2, 35, 798, 58, false},
        // The weightlessness tutorial's frame carries its pages: the ceiling (50..850, 0..60)
        // the lines at (5, 5) and (5, 45), the floor (50..850, 540..600) the bottom row at
        // (5, 550), the left wall (0..60) the start of every line. The levels' top wall
        // (y up to 20) lies under the key help at (5, 5).
        {"picture\\game3\\T\\台.bmp", 0, 5, 800, 58, true},
        {"picture\\game3\\T\\台.bmp", 0, 10, 800, 40, true},
        {"picture\\game3\\T\\壁.bmp", 5, 5, 60, 75, true},
        {"picture\\game3\\T\\壁.bmp", 5, 550, 60, 580, true},
        {"picture\\game3\\外壁よこ.bmp", 5, 25, 400, 40, true},
        {"picture\\game4\\行動板.bmp", 40, 25, 330, 95, true},    // action name and hint
        {"picture\\game4\\メニュー板.bmp", 30, 50, 700, 380, false},  // the help texts
    };
    for (const Area& area : areas) {
        LoadedPicture image(area.path);
        ASSERT_TRUE(image.Ok()) << area.path << ": " << IMG_GetError();
        if (area.whiteText) {
            const double bright = image.LuminancePercentile(area.x0, area.y0, area.x1, area.y1, 0.95);
            EXPECT_LT(bright, 0.5) << area.path << ": too light under white text at (" << area.x0 << ", "
                                   << area.y0 << ")";
        } else {
            const double dark = image.LuminancePercentile(area.x0, area.y0, area.x1, area.y1, 0.05);
            EXPECT_GT(dark, 0.6) << area.path << ": too dark under black text at (" << area.x0 << ", " << area.y0
                                 << ")";
        }
    }
}

// Three games put their result on the shared board: the board at (300, 150), the 80-px
// white word at (340, 210) ("くりあ", "あうと") or at (360, 210) (the demolition's
// percentage, "100％" at its widest). The board is sized so that the word's ink sits
// in its middle.
TEST(AssetsPictures, ResultWordSitsInTheMiddleOfTheBoard) {
    PlayDriver game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(kit_test::HasFont()) << "no Japanese font: the word cannot be measured";
    const int board = LoadImageFile("picture\\得点板.bmp");
    ASSERT_GE(board, 0);
    const int w = kit_test::ImageWidth(board), h = kit_test::ImageHeight(board);
    const double boardX = 300 + w / 2.0, boardY = 150 + h / 2.0;
    struct Case {
        const char* word;
        int x;
    };
    for (const Case& c : {Case{"くりあ", 340}, Case{"あうと", 340}, Case{"100％", 360}}) {
        SCOPED_TRACE(c.word);
        SetClearColor(0, 0, 0);  // the board's rounded corners show the screen: no white there
        ClearScreen();
        DrawImage(300, 150, board, true);
        SetTextSize(80);
        DrawTextFormatted(c.x, 210, MakeColor(255, 255, 255), "%s", c.word);
        int left = 900, right = -1, top = 600, bottom = -1;
        for (int y = 150; y < 150 + h; ++y)
            for (int x = 300; x < 300 + w; ++x) {
                const std::uint32_t p = kit_test::ReadScreenPixel(x, y);
                if ((p >> 16 & 0xFF) < 240 || (p >> 8 & 0xFF) < 240 || (p & 0xFF) < 240) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, left) << "no white ink on the board";
        EXPECT_NEAR((left + right) / 2.0, boardX, 8) << "ink from x " << left << " to " << right;
        EXPECT_NEAR((top + bottom) / 2.0, boardY, 8) << "ink from y " << top << " to " << bottom;
    }
}

// The tutorial tells the player apart from the rival by their faces, (´･ω･`) and (-ω-):
// on a 60-px ball each face must be dark on a light patch and tall enough to read.
TEST(AssetsPictures, RollingBallFacesReadAtPlaySize) {
    for (const char* path : {"picture\\game2\\プレイヤ.bmp", "picture\\game2\\赤丸.bmp"}) {
        SCOPED_TRACE(path);
        LoadedPicture image(path);
        ASSERT_TRUE(image.Ok()) << IMG_GetError();
        // Inside a circle of radius 22 about the centre: clear of the ball's dark rim.
        const int cx = image.Width() / 2, cy = image.Height() / 2;
        int left = 99, right = -1, top = 99, bottom = -1;
        std::vector<double> around;
        for (int y = cy - 22; y <= cy + 22; ++y)
            for (int x = cx - 22; x <= cx + 22; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 22 * 22) continue;
                const double l = image.Luminance(x, y);
                if (l < 0.2) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                } else if (std::abs(y - cy) <= 6) {
                    around.push_back(l);
                }
            }
        ASSERT_GE(right, left) << "no dark face on the ball";
        EXPECT_GE(bottom - top + 1, 12) << "the face is too short to read";
        EXPECT_GE(right - left + 1, 30) << "the face is too narrow to read";
        std::sort(around.begin(), around.end());
        EXPECT_GT(around[around.size() / 2], 0.7) << "the face's ground is not light";
    }
}

// Bodies in the sandbox are placed anywhere on its backdrop, so the backdrop must show
// nothing that could pass for one: between its grid lines it is an even gradient.
TEST(AssetsPictures, SandboxBackdropShowsNoShapesBesidesItsGrid) {
    LoadedPicture image("picture\\game4\\背景.JPG");
    ASSERT_TRUE(image.Ok()) << IMG_GetError();
    int worstX = 0, worstY = 0;
    double worst = 0;
    for (int y = 0; y < image.Height(); ++y) {
        if (y % 10 < 3 || y % 10 > 7) continue;  // the grid's rows are every 10 px
        std::vector<double> row;
        for (int x = 0; x < image.Width(); ++x)
            if (x % 10 >= 3 && x % 10 <= 7) row.push_back(image.Luminance(x, y));
        std::vector<double> sorted = row;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        for (size_t i = 0; i < row.size(); ++i) {
            const double off = std::abs(row[i] - median);
            if (off > worst) {
                worst = off;
                worstX = static_cast<int>(i / 5 * 10 + 3 + i % 5);
                worstY = y;
            }
        }
    }
    EXPECT_LT(worst, 0.04) << "a shape stands out of the backdrop at (" << worstX << ", " << worstY << ")";
}

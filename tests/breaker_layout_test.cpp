// Every body of the demolition screens, as each screen builds it: kind, centre,
// size, angle, density, restitution, friction, picture, id and order. The layouts
// are written out here, row by row, independently of the game's own tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenRow.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace {

// Helper functions build tables of expected bodies, one table for each screen, and the single test
// compares them with the live physics world of one harness. A body's index in its table is its
// expected id, so the order of the pushes is checked as strictly as the numbers. Positions are
// centres in pixels and angles are in degrees. The walk depends on frame order: a key press
// changes or clears the screen in one frame, and the next frame builds the bodies. Level 4 also
// depends on the shared random generator, which has to be seeded between those two frames.
const std::string kDir = "picture\\game1\\";

// The body's name in a failure is its picture's, or "wall" for an unseen one.
TableBody Fixed(float x, float y, float w, float h, float angle, float restitution, float friction,
                const std::string& picture) {
    // An empty picture must stay empty here: prefixing the folder would make an unseen wall expect
    // a picture path.
    return {picture.empty() ? "wall" : picture, Made::StaticBox, x, y, w, h, angle, 0, restitution, friction,
            picture.empty() ? "" : kDir + picture};
}
TableBody Box(float x, float y, float w, float h, float angle, float density, float restitution, float friction,
              const std::string& picture) {
    return {picture, Made::DynamicBox, x, y, w, h, angle, density, restitution, friction, kDir + picture};
}
TableBody Ball(float x, float y, float r, float density, float restitution, float friction,
               const std::string& picture) {
    // The radius travels in the width slot, with height and angle left at 0.
    return {picture, Made::DynamicBall, x, y, r, 0, 0, density, restitution, friction, kDir + picture};
}
TableBody WreckingBall(float x, float y) { return Ball(x, y, 35, 5.0f, 0.3f, 1.0f, "鉄球.bmp"); }
TableBody Stand(float x, float y) { return Fixed(x, y, 120, 60, 0, 0.2f, 0.3f, "鉄球台.bmp"); }

// With 50-pixel-thick pieces centred at x 0, x 900 and y 550, the inner faces lie at x 25 and 875
// and the floor's top at y 525. The title board comes last, so its id is 3.
std::vector<TableBody> LevelSelect() {
    return {
        Fixed(0, 300, 50, 600, 0, 0.5f, 0.3f, ""),
        Fixed(900, 300, 50, 600, 0, 0.5f, 0.3f, ""),
        Fixed(450, 550, 900, 50, 0, 0.5f, 0.3f, ""),
        Box(450, -30, 500, 300, 0.5f, 20.0f, 0.5f, 0.3f, "Title.bmp"),
    };
}

std::vector<TableBody> Tutorial() {
    std::vector<TableBody> l = {Fixed(450, 530, 800, 50, 0, 0.2f, 0.2f, "コンクリ台.bmp")};
    // Rows run from the top down and each row from left to right, so a brick's id is 1 + 10 * i +
    // j. The last one (i 5, j 9) is centred at 469, 470 with id 60, which leaves id 61 for the
    // wrecking ball. The 41-pixel step leaves a one-pixel gap between neighbours 40 wide.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 10; ++j)
            l.push_back(Box(100 + 41 * j, 70 + 80 * i, 40, 80, 0, 0.5f, 0.2f, 0.2f,
                            "T\\レンガブロック.bmp"));
    l.push_back(WreckingBall(720, 500));
    return l;
}

std::vector<TableBody> Level1() {
    std::vector<TableBody> l = {Fixed(260, 530, 340, 60, 0.1f, 0.1f, 0.02f, "S1\\コンクリ台.bmp"),
                                   Stand(750, 530)};
    struct Row {
        int y, firstX, lastX;
    };
    // Both ends of a row are inclusive in steps of 40: 180 to 340 gives 5 blocks, 100 to 420 gives
    // 9. The ten rows hold 2 * (5 + 6 + 7 + 8 + 9) = 70 blocks, ids 2 to 71, and the wrecking ball
    // gets id 72.
    const Row rows[] = {{120, 180, 340}, {160, 180, 340}, {200, 160, 360}, {240, 160, 360},
                        {280, 140, 380}, {320, 140, 380}, {360, 120, 400}, {400, 120, 400},
                        {440, 100, 420}, {480, 100, 420}};
    for (const Row& r : rows)
        for (int x = r.firstX; x <= r.lastX; x += 40)
            l.push_back(Box(x, r.y, 40, 40, 0, 0.5f, 0.1f, 0.93f, "S1\\S1ブロック.bmp"));
    l.push_back(WreckingBall(700, 300));
    return l;
}

std::vector<TableBody> Level2() {
    auto box = [](float x, float y, float w, float h, float angle, const char* picture,
                  float density = 0.5f) {
        return Box(x, y, w, h, angle, density, 0.2f, 0.2f, std::string("S2\\") + picture);
    };
    auto ball = [](float x, float y) {
        return Ball(x, y, 20, 0.3f, 0.2f, 1.0f, "S2\\ブロック3.bmp");
    };
    std::vector<TableBody> l = {Fixed(300, 520, 500, 60, 0, 0.2f, 0.8f, "S2\\コンクリ台1.bmp"),
                                   Stand(800, 450)};
    for (int i = 0; i < 5; ++i) l.push_back(box(100 + 100 * i, 400, 30, 160, 0, "ブロック1.bmp"));
    // Each pass adds eight bodies of mixed kinds, so ids interleave: pass 0 takes ids 7 to 14 and
    // pass 1 starts at 15. Splitting this into one loop per kind would keep the same picture on
    // screen but give the bodies other ids.
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees the 30 by 100 piece lies flat, 100 wide and 30 high, so it spans the
        // distance between two neighbouring columns' centres.
        l.push_back(box(150 + 100 * i, 300, 30, 100, 90, "ブロック2.bmp"));
        l.push_back(ball(150 + 100 * i, 430));
        // Centres 30 pixels apart with a radius of 20 mean that these balls overlap when built, so
        // the comparison has to happen before a physics step pushes them apart.
        l.push_back(ball(151 + 100 * i, 400));
        l.push_back(ball(149 + 100 * i, 370));
        l.push_back(ball(150 + 100 * i, 330));
        l.push_back(ball(240 + 40 * i, 160));
        l.push_back(ball(240 + 40 * i, 120));
        l.push_back(box(150 + 100 * i, 250, 60, 60, 0, "ブロック4.bmp"));
    }
    for (int i = 0; i < 3; ++i) {
        l.push_back(box(200 + 100 * i, 200, 30, 100, 90, "ブロック2.bmp"));
        l.push_back(box(200 + 100 * i, 250, 30, 30, 0, "ブロック5.bmp"));
    }
    l.push_back(box(200, 140, 30, 100, 0, "ブロック2.bmp"));
    l.push_back(box(400, 140, 30, 100, 0, "ブロック2.bmp"));
    l.push_back(box(300, 80, 30, 240, 90, "ブロック6.bmp", 0.7f));
    l.push_back(box(300, 20, 100, 100, 90, "ブロック7.bmp", 1.0f));
    l.push_back(WreckingBall(750, 220));
    return l;
}

std::vector<TableBody> Level3() {
    auto block = [](float x, float y) {
        return Box(x, y, 40, 40, 0, 0.4f, 0.2f, 0.2f, "S3\\ブロック1.bmp");
    };
    // The flat 320-pixel piece at y 310 covers y 290 to 330, exactly between the upper stack's
    // bottom edge and the lower stack's top edge.
    std::vector<TableBody> l = {
        Fixed(240, 520, 320, 60, 0, 0.2f, 0.05f, "S3\\コンクリ台1.bmp"),
        Fixed(850, 450, 120, 60, 0, 0.2f, 0.3f, "鉄球台.bmp"),
        Fixed(600, 50, 400, 40, 10, 0.9f, 0.3f, "S3\\ゴム台特大.bmp"),
        Fixed(620, 400, 300, 40, 90, 0.9f, 0.3f, "S3\\ゴム台大.bmp"),
        Fixed(0, 330, 100, 40, 90, 0.9f, 0.3f, "S3\\ゴム台小.bmp"),
        Ball(240, 350, 30, 0.4f, 0.2f, 0.2f, "S3\\ブロック2.bmp"),
        Box(240, 310, 320, 40, 0, 0.4f, 0.2f, 0.2f, "S3\\ブロック3.bmp"),
    };
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) l.push_back(block(100 + 40 * i, 150 + 40 * j));
    // Leaving out columns 3 and 4 in the top two rows opens a space from x 200 to 280 and y 330 to
    // 410, where the ball at 240, 350 sits. That makes 28 blocks instead of 32, and the wrecking
    // ball's id is 67.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            if (!((i == 3 || i == 4) && j < 2)) l.push_back(block(100 + 40 * i, 350 + 40 * j));
    l.push_back(WreckingBall(800, 300));
    return l;
}

// Level 4 with the rubber plates a seed gives: for each plate in id order the
// angle, then the y offset, then the x offset.
std::vector<TableBody> Level4(std::uint32_t seed) {
    // The twelve bricks come first, then the base and the wall, so the plates have ids 14 to 17,
    // the stand 18 and the wrecking ball 19.
    std::vector<TableBody> l;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            l.push_back(Box(300 + 40 * i, 200 + 40 * j, 40, 40, 0, 0.4f, 0.1f, 0.5f,
                            "S4\\レンガブロック.bmp"));
    l.push_back(Fixed(370, 350, 200, 60, 0.1f, 0.2f, 0.3f, "S4\\コンクリ台.bmp"));
    l.push_back(Fixed(370, 100, 100, 40, 0, 0.2f, 0.3f, "S4\\コンクリ壁.bmp"));
    struct Area {
        int x, xSpan, y, ySpan;
    };
    const Area areas[] = {{50, 200, 50, 300}, {470, 200, 50, 200}, {650, 200, 200, 120},
                          {50, 200, 350, 200}};
    kit_test::SeedRandom(seed);
    for (const Area& a : areas) {
        // These three draws must stay separate statements in this order, since each one advances
        // the shared generator. Drawing x before y would give every plate a different place from
        // the same seed.
        const int angle = RandomUpTo(180);
        const int y = a.y + RandomUpTo(a.ySpan);
        const int x = a.x + RandomUpTo(a.xSpan);
        l.push_back(Fixed(x, y, 100, 40, angle, 0.9f, 0.3f, "S3\\ゴム台小.bmp"));
    }
    l.push_back(Stand(800, 550));
    l.push_back(WreckingBall(800, 500));
    return l;
}

}  // namespace

// One walk through the family: the level-select, each level entered from it with
// its F key and left with BackSpace, a level-4 retry, then the tutorial.
TEST(BreakerLayout, EveryScreenBuildsItsLayoutBodyByBody) {
    GameHarness h;
    h.MoveMouse(0, 0);
    h.GoTo(FORM_BREAKER_MENU);
    h.Frames(1);
    EXPECT_TRUE(BodiesMatchTable("level-select", h.World(), LevelSelect()));

    // The title board is thrown in with a small push down and a turn to the left:
    // nothing touches it in its first step.
    h.Frames(1);
    // The build frame takes no physics step, so after one more frame the board's velocity is that
    // of a single step of 1/60 second.
    BodySnapshot board;
    ASSERT_TRUE(h.World().GetBodySnapshot(3, &board));
    // At 300 pixels to the metre the board is 5/3 m by 1 m, so its mass is about 33.3. The push
    // adds 0.15 to gravity's 9.8, giving 9.95 / 60 * 300 = 49.75 pixels a second. Gravity alone
    // would give 49, which the 0.2 tolerance rejects.
    const float boardMass = 20.0f * (500 / 300.0f) * (300 / 300.0f);
    const float boardInertia = boardMass * ((500 / 300.0f) * (500 / 300.0f) + 1.0f) / 12;
    EXPECT_NEAR(board.vyPx, (5 / boardMass + 9.8f) / 60 * 300, 0.2f) << "level-select, board: push";
    EXPECT_NEAR(board.angularVelocity, -30 / boardInertia / 60, 0.005f)
        << "level-select, board: torque";
    EXPECT_NEAR(board.vxPx, 0, 0.01f) << "level-select, board: push";

    struct Level {
        const char* name;
        int key;
        int formId;
        std::vector<TableBody> layout;
    };
    // Level4 seeds the generator and uses up its draws while this table is filled, long before the
    // game builds that level.
    const Level levels[] = {
        {"level 1", KEY_F1, ScreenNamed("demolition-1"), Level1()},
        {"level 2", KEY_F2, ScreenNamed("demolition-2"), Level2()},
        {"level 3", KEY_F3, ScreenNamed("demolition-3"), Level3()},
        {"level 4", KEY_F4, ScreenNamed("demolition-4"), Level4(777)},
    };
    for (const Level& level : levels) {
        h.PressForOneFrame(level.key);
        ASSERT_EQ(h.Current(), level.formId) << level.name;
        // Seeding comes after the key press and just before the build frame, so the game's first
        // draws are the ones that Level4(777) replayed.
        kit_test::SeedRandom(777);
        h.Frames(1);
        EXPECT_TRUE(BodiesMatchTable(level.name, h.World(), level.layout));
        h.PressForOneFrame(KEY_BACK);
        ASSERT_EQ(h.Current(), FORM_BREAKER_MENU) << level.name;
        h.Frames(1);
        EXPECT_TRUE(BodiesMatchTable(std::string("level-select after ") + level.name, h.World(),
                                       LevelSelect()));
    }

    // A retry draws the plates anew.
    h.PressForOneFrame(KEY_F4);
    h.Frames(1);
    h.PressForOneFrame(KEY_RETURN);
    ASSERT_EQ(h.BodiesBesidesGround(), 0) << "Enter tears level 4 down";
    // The expected table has to be computed before the reseeding below, because Level4 itself
    // takes twelve draws from the same generator.
    const std::vector<TableBody> retry = Level4(4242);
    kit_test::SeedRandom(4242);
    h.Frames(1);
    EXPECT_TRUE(BodiesMatchTable("level 4 retried", h.World(), retry));
    h.PressForOneFrame(KEY_BACK);
    h.Frames(1);

    h.PressForOneFrame(KEY_T);
    ASSERT_EQ(h.Current(), FORM_BREAKER_TUTORIAL);
    h.Frames(1);
    EXPECT_TRUE(BodiesMatchTable("tutorial", h.World(), Tutorial()));
    EXPECT_EQ(h.World().JointCount(), 0);
}

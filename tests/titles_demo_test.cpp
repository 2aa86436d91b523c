// The opening demo: what drops when, how the random numbers are used, and Enter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Sound.h"
#include "screens/OpeningDemoForm.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr const char* kFanfare = "sound\\op\\fanfare.mp3";
constexpr float kPi = 3.14159263f;

struct ExpectedBody {
    int frameCount;  // the demo's frameCount at the Update that creates it
    int id;
    bool isStatic;
    bool isBall;
    float mass;      // 0 for the walls
};

std::vector<ExpectedBody> ExpectedSchedule() {
    std::vector<ExpectedBody> bodies;
    for (int id = 0; id < 4; ++id) bodies.push_back({0, id, true, false, 0});
    struct Drop {
        int frame;
        bool ball;
        int a, b;
    };
    const Drop drops[] = {{0, false, 80, 80},   {15, false, 120, 50}, {30, true, 30, 0},
                          {60, true, 60, 0},    {90, true, 15, 0},    {110, false, 150, 30},
                          {130, false, 80, 80}, {150, false, 120, 50}, {160, true, 30, 0},
                          {180, true, 60, 0},   {200, true, 15, 0},   {230, false, 150, 30}};
    int id = 4;
    for (const Drop& d : drops) {
        bodies.push_back({d.frame, id++, false, d.ball,
                          d.ball ? BallMass(d.a, 5.0f) : BoxMass(d.a, d.b, 5.0f)});
    }
    bodies.push_back({300, 16, false, false, BoxMass(400, 100, 10.0f)});
    return bodies;
}

}  // namespace

// Every body appears on its own frame with its id, kind and size, falling from the
// top edge between x 100 and 800; nothing appears on any other frame.
TEST(TitlesDemo, SpawnsTheScheduleWithIdsKindsAndSizes) {
    GameHarness h(2024);
    auto& demo = h.FormAs<OpeningDemoForm>(FORM_OPENING_DEMO);
    const std::vector<ExpectedBody> expected = ExpectedSchedule();

    for (int frame = 0; frame <= 320; ++frame) {
        ASSERT_TRUE(h.Frames(1));
        int createdSoFar = 0;
        for (const ExpectedBody& e : expected) {
            if (e.frameCount <= frame) ++createdSoFar;
        }
        ASSERT_EQ(h.FormAs<OpeningDemoForm>(FORM_OPENING_DEMO).nextBodyId, createdSoFar) << "after frameCount " << frame;

        for (const ExpectedBody& e : expected) {
            if (e.frameCount != frame) continue;
            BodySnapshot s;
            ASSERT_TRUE(h.World().GetBodySnapshot(e.id, &s)) << "id " << e.id;
            EXPECT_EQ(s.isStatic, e.isStatic) << "id " << e.id;
            if (e.isStatic) continue;
            EXPECT_NEAR(s.mass, e.mass, e.mass * 0.01f) << "id " << e.id;
            // Not stepped yet: exactly where it was made.
            if (e.id == 16) {
                EXPECT_FLOAT_EQ(s.xPx, 450);
                EXPECT_FLOAT_EQ(s.angleRad, 0);
            } else {
                EXPECT_GE(s.xPx, 100) << "id " << e.id;
                EXPECT_LE(s.xPx, 800) << "id " << e.id;
                EXPECT_FLOAT_EQ(s.xPx, std::round(s.xPx)) << "id " << e.id;
                if (e.isBall) {
                    EXPECT_EQ(s.angleRad, 0) << "balls start unturned, id " << e.id;
                } else {
                    const float degrees = s.angleRad * 180 / kPi;
                    EXPECT_GE(degrees, -0.01f);
                    EXPECT_LE(degrees, 360.01f);
                    EXPECT_NEAR(degrees, std::round(degrees), 0.01f) << "id " << e.id;
                }
            }
            EXPECT_NEAR(s.yPx, 0, 0.01f) << "id " << e.id;
        }
    }
    EXPECT_EQ(demo.frameCount, 321);
    EXPECT_EQ(h.BodiesBesidesGround(), 17);
}

// The draws for one drop come in the order spin, turn (boxes only), position: the
// second of three numbers is the first box's angle, the third its x; a ball takes two.
TEST(TitlesDemo, DrawsTorqueThenAngleThenX) {
    constexpr std::uint32_t kSeed = 99;
    kit_test::SeedRandom(kSeed);
    std::vector<int> draws;
    // Box at frame 0: torque, angle, x; box at frame 15: torque, angle, x; ball at 30: torque, x.
    for (int max : {16, 360, 700, 16, 360, 700, 16, 700}) draws.push_back(RandomUpTo(max));

    GameHarness h(kSeed);
    BodySnapshot body;
    // Each checked in the frame it is made, before any step has moved or turned it.
    h.Frames(1);
    ASSERT_TRUE(h.World().GetBodySnapshot(4, &body));
    EXPECT_NEAR(body.angleRad, draws[1] * kPi / 180, 1e-4);
    EXPECT_FLOAT_EQ(body.xPx, draws[2] + 100);
    h.Frames(15);
    ASSERT_TRUE(h.World().GetBodySnapshot(5, &body));
    EXPECT_NEAR(body.angleRad, draws[4] * kPi / 180, 1e-4);
    EXPECT_FLOAT_EQ(body.xPx, draws[5] + 100);
    h.Frames(15);
    ASSERT_TRUE(h.World().GetBodySnapshot(6, &body));
    EXPECT_EQ(body.angleRad, 0);
    EXPECT_FLOAT_EQ(body.xPx, draws[7] + 100);
}

// Enter clears every body made so far, stops the fanfare and hands over to the menu,
// whether it comes before the title board, after it, or is held from the first frame.
TEST(TitlesDemo, EnterClearsTheSceneAndGoesToTheMenu) {
    struct Case {
        int framesBeforeEnter;
        int bodiesMade;
    };
    const Case cases[] = {{0, 5}, {100, 9}, {350, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeEnter);
        GameHarness h;
        ASSERT_TRUE(h.Frames(c.framesBeforeEnter));
        EXPECT_EQ(h.Current(), FORM_OPENING_DEMO);
        h.Press(KEY_RETURN);
        ASSERT_TRUE(h.Frames(1));
        EXPECT_EQ(h.Current(), FORM_MAIN_MENU);
        EXPECT_EQ(h.FormAs<OpeningDemoForm>(FORM_OPENING_DEMO).nextBodyId, c.bodiesMade);
        EXPECT_EQ(h.BodiesBesidesGround(), 0);
        const audio_test::PlaybackState fanfare = audio_test::State(kFanfare);
        EXPECT_EQ(fanfare.starts, 1) << "the fanfare plays once, on the first frame";
        EXPECT_FALSE(fanfare.playing);
        h.Release(KEY_RETURN);
    }
}

// Left alone, the pile settles inside the invisible box and nothing more falls.
TEST(TitlesDemo, PileStaysBetweenTheInvisibleWalls) {
    GameHarness h(7);
    ASSERT_TRUE(h.Frames(700));
    EXPECT_EQ(h.FormAs<OpeningDemoForm>(FORM_OPENING_DEMO).nextBodyId, 17);
    EXPECT_TRUE(audio_test::State(kFanfare).loaded);
    for (int id = 4; id <= 16; ++id) {
        BodySnapshot s;
        ASSERT_TRUE(h.World().GetBodySnapshot(id, &s));
        EXPECT_GT(s.xPx, 15) << "id " << id;
        EXPECT_LT(s.xPx, 885) << "id " << id;
        EXPECT_LT(s.yPx, 485) << "id " << id << " should rest on the floor's top";
        EXPECT_GT(s.yPx, -35) << "id " << id;
    }
}

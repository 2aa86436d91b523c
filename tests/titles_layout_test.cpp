// The bodies of the opening demo and the main menu, body by body, as each is made:
// kind, centre, size, angle, material, picture, id and order, and the starting push.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screens/MenuShowForm.h"
#include "screens/OpeningDemoForm.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace {

const std::string kDemoPictures = "picture\\startdemo\\";
const std::string kMenuPictures = "picture\\menu\\";

// One falling body of the demo's schedule.
struct Drop {
    int frame;
    bool ball;
    float width;   // or radius
    float height;
    const char* picture;
    float forceX;
};
const Drop kDrops[] = {
    {0, false, 80, 80, "block1.bmp", 80},    {15, false, 120, 50, "block2.bmp", -80},
    {30, true, 30, 0, "block3.bmp", 80},     {60, true, 60, 0, "block4.bmp", -80},
    {90, true, 15, 0, "block5.bmp", 80},     {110, false, 150, 30, "block6.bmp", -80},
    {130, false, 80, 80, "block1.bmp", 80},  {150, false, 120, 50, "block2.bmp", 80},
    {160, true, 30, 0, "block3.bmp", -80},   {180, true, 60, 0, "block4.bmp", 80},
    {200, true, 15, 0, "block5.bmp", -80},   {230, false, 150, 30, "block6.bmp", 80},
};
constexpr int kTitleFrame = 300;

struct Scheduled {
    int frame;  // the demo's frame count in the Update that makes it
    int id;
    TableBody body;
};

// The whole schedule with the random numbers a seed gives, drawn for each drop
// in the order spin, turn (boxes only), place.
std::vector<Scheduled> DemoSchedule(std::uint32_t seed) {
    std::vector<Scheduled> all;
    const float walls[4][4] = {{450, 500, 900, 30}, {0, 300, 30, 600}, {900, 300, 30, 600},
                               {450, -50, 900, 30}};
    for (int i = 0; i < 4; ++i) {
        all.push_back({0, i, {"wall", Made::StaticBox, walls[i][0], walls[i][1], walls[i][2], walls[i][3],
                              0, 0, 0, 1.0f, ""}});
    }
    kit_test::SeedRandom(seed);
    int id = 4;
    for (const Drop& d : kDrops) {
        const float torque = static_cast<float>(RandomUpTo(16) - 8);
        const float angle = d.ball ? 0.0f : static_cast<float>(RandomUpTo(360));
        const float x = static_cast<float>(RandomUpTo(700) + 100);
        all.push_back({d.frame, id++,
                       {d.picture, d.ball ? Made::DynamicBall : Made::DynamicBox, x, 0, d.width, d.height,
                        angle, 5.0f, 0.3f, 0.3f, kDemoPictures + d.picture, torque, d.forceX, 0}});
    }
    all.push_back({kTitleFrame, 16,
                   {"title", Made::DynamicBox, 450, 0, 400, 100, 0, 10.0f, 0.5f, 0.3f,
                    kDemoPictures + "タイトル.bmp", 0, 0, 700}});
    return all;
}

// Mass and turning inertia of a body of the layout, from its size and density.
void MassOf(const TableBody& e, float* mass, float* inertia) {
    const float w = e.w / 300.0f, h = e.h / 300.0f;
    if (e.kind == Made::DynamicBall) {
        *mass = e.density * 3.14159265f * w * w;
        *inertia = 0.5f * *mass * w * w;
    } else {
        *mass = e.density * w * h;
        *inertia = *mass * (w * w + h * h) / 12.0f;
    }
}

// A new body's starting push acts in the one step after it was made: its velocity
// then is the push over its mass for 1/60 s, give or take what a first touch of the
// lid does; the spin turns the way the torque does.
void ExpectStartingPush(const PhysicsWorld& world, const std::string& screen, const Scheduled& m) {
    BodySnapshot s;
    ASSERT_TRUE(world.GetBodySnapshot(m.id, &s));
    float mass, inertia;
    MassOf(m.body, &mass, &inertia);
    const std::string what = screen + ", body id " + std::to_string(m.id);
    if (m.body.forceX != 0) {
        const float vx = m.body.forceX / mass / 60 * 300;
        EXPECT_NEAR(s.vxPx, vx, 0.25f * std::fabs(vx)) << what << ": starting push x";
    }
    if (m.body.forceY != 0) {
        const float vy = (m.body.forceY / mass / 60 + 9.8f / 60) * 300;
        EXPECT_NEAR(s.vyPx, vy, 0.25f * std::fabs(vy)) << what << ": starting push y";
    }
    if (m.body.torque != 0) {
        EXPECT_GT(s.angularVelocity * m.body.torque, 0)
            << what << ": spins at " << s.angularVelocity << " rad/s, torque " << m.body.torque;
    } else {
        EXPECT_NEAR(s.angularVelocity, 0, 0.5f) << what << ": no torque";
    }
}

}  // namespace

// Every body of the demo, checked in the frame that makes it and, one step later,
// for its starting push; nothing is made on any other frame.
TEST(TitlesLayout, OpeningDemoMakesItsScheduleBodyByBody) {
    constexpr std::uint32_t kSeed = 31337;
    const std::vector<Scheduled> schedule = DemoSchedule(kSeed);
    std::vector<TableBody> soFar;

    GameHarness h(kSeed);
    const Scheduled* pushed = nullptr;  // made last frame: its push shows now
    for (int frame = 0; frame <= kTitleFrame + 1; ++frame) {
        ASSERT_TRUE(h.Frames(1));
        if (pushed) ExpectStartingPush(h.World(), "opening demo", *pushed);
        pushed = nullptr;
        const std::size_t before = soFar.size();
        for (const Scheduled& m : schedule) {
            if (m.frame != frame) continue;
            soFar.push_back(m.body);
            pushed = &m;
        }
        ASSERT_TRUE(BodiesMatchTable("opening demo at frame " + std::to_string(frame), h.World(), soFar, 0,
                                     before));
    }
    EXPECT_EQ(h.World().JointCount(), 0);
}

// The four buttons: a shelf and four pieces each, ids 1 to 20, pieces top-left,
// top-right, bottom-left, bottom-right with pictures 1 to 4 of their set.
TEST(TitlesLayout, MainMenuBuildsItsFourButtons) {
    struct Button {
        const char* set;
        float shelfX, shelfY;
        float left, right, top, bottom;  // piece centres
    };
    const Button buttons[4] = {{"BB", 200, 260, 175, 225, 175, 225},
                               {"BR", 700, 260, 675, 725, 175, 225},
                               {"BW", 200, 530, 175, 225, 445, 495},
                               {"BF", 700, 530, 675, 725, 445, 495}};
    std::vector<TableBody> layout;
    for (const Button& b : buttons) {
        layout.push_back({"shelf", Made::StaticBox, b.shelfX, b.shelfY, 100, 30, 0, 0, 0.3f, 0.3f, ""});
        const float xs[4] = {b.left, b.right, b.left, b.right};
        const float ys[4] = {b.top, b.top, b.bottom, b.bottom};
        for (int p = 0; p < 4; ++p) {
            layout.push_back({"piece", Made::DynamicBox, xs[p], ys[p], 50, 50, 0, 0.3f, 0.3f, 0.3f,
                              kMenuPictures + b.set + std::to_string(p + 1) + ".bmp"});
        }
    }

    GameHarness h;
    h.MoveMouse(450, 330);
    h.GoTo(FORM_MAIN_MENU);
    ASSERT_TRUE(h.Frames(1));
    EXPECT_TRUE(BodiesMatchTable("main menu", h.World(), layout, 1));
    EXPECT_EQ(h.World().JointCount(), 0);
}

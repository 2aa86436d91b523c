// The sandbox's other actions: choosing, explosion, pull, yo-yo, gravity, the id limit,
// clearing and leaving; and a seeded random soak.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "app/Sound.h"
#include "tests/support/SandboxFixture.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/ScreenLayout.h"

namespace {
constexpr const char* kBlastSound = "sound\\game4\\bom13.wav";

void ExpectGravity(PhysicsWorld& world, float gy) {
    float gx = -1, g = -1;
    world.GetGravity(&gx, &g);
    EXPECT_EQ(gx, 0);
    EXPECT_EQ(g, gy);
}
}  // namespace

// The right button steps through every action, also while the panel is shown; the
// click after the last comes back to the small box.
TEST(FreespaceActions, RightClicksCycleThroughEveryAction) {
    SandboxFixture f(/*closePanel=*/false);
    const char* names[] = {"小ブロック設置", "中ブロック設置", "大ブロック設置", "小玉設置",
                           "中玉設置",       "大玉設置",       "車設置",         "大爆発",
                           "引き寄せる",     "ヨーヨー",       "無重力だ!"};
    const int count = sandbox::kActionCount;
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(count));
    for (int i = 0; i <= count; ++i) {
        EXPECT_EQ(f.sandbox.actionIndex, i % count);
        EXPECT_STREQ(f.sandbox.ActionName(), names[i % count]);
        f.h.Click(450, 300, MOUSE_RIGHT);
    }
    EXPECT_TRUE(f.sandbox.showHelp);
    EXPECT_EQ(f.sandbox.nextBodyId, 1) << "right clicks place nothing";
}

// An explosion pushes bodies whose centre is within 200 px of the click, away from it,
// and leaves the rest (and the floor) alone. Gravity is off so only the push shows.
TEST(FreespaceActions, ExplosionReachesTwoHundredPixels) {
    struct Case {
        int clickX, clickY;
        bool pushed;
        float dirX, dirY;  // expected direction of the push when pushed
    };
    const Case cases[] = {
        {300, 499, true, 0, -1},   // 199 px below: thrown straight up
        {300, 501, false, 0, 0},   // 201 px below
        {300, 101, true, 0, 1},    // 199 px above: thrown down
        {300, 99, false, 0, 0},
        {499, 301, true, -1, 0},   // 199 px to the right, one pixel low: thrown left
        {501, 301, false, 0, 0},
        {442, 442, false, 0, 0},   // 200.8 px on the diagonal
        {440, 440, true, -0.7071f, -0.7071f},  // 198 px on the diagonal
    };
    SandboxFixture f;
    f.h.World().ChangeGravity(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "explosion at " << c.clickX << "," << c.clickY);
        f.Select(Sandbox::SMALL_BOX);
        f.LeftClick(300, 300);
        const int box = f.sandbox.nextBodyId - 1;
        f.Select(Sandbox::EXPLOSION);
        const int blastsBefore = audio_test::State(kBlastSound).starts;
        f.LeftClick(c.clickX, c.clickY);
        EXPECT_EQ(f.sandbox.nextBodyId, box + 1) << "an explosion places nothing";
        EXPECT_EQ(audio_test::State(kBlastSound).starts, blastsBefore + 1);
        const BodySnapshot s = f.Body(box);
        const float speed = std::hypot(s.vxPx, s.vyPx);
        if (c.pushed) {
            // 30 N for one step on a 40 x 40 box of density 0.8.
            const float expected = 30.0f / (0.8f * (40 / 300.0f) * (40 / 300.0f)) / 60 * 300;
            EXPECT_NEAR(speed, expected, expected * 0.02f);
            EXPECT_NEAR(s.vxPx / speed, c.dirX, 0.02f);
            EXPECT_NEAR(s.vyPx / speed, c.dirY, 0.02f);
        } else {
            EXPECT_EQ(speed, 0);
        }
        // Clear for the next case (Enter restores gravity; switch it off again).
        f.h.Tap(KEY_RETURN);
        f.h.World().ChangeGravity(0, 0);
    }
}

// An explosion on an empty floor sounds but moves nothing; the floor is never pushed.
TEST(FreespaceActions, ExplosionOnEmptyFloorMovesNothing) {
    SandboxFixture f;
    f.Select(Sandbox::EXPLOSION);
    const int blastsBefore = audio_test::State(kBlastSound).starts;
    f.LeftClick(450, 560);
    EXPECT_EQ(audio_test::State(kBlastSound).starts, blastsBefore + 1);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1);
    EXPECT_EQ(f.h.World().GetBodyPosition(0), (PixelPoint{450, 580}));
}

// While the button is held with the pull selected, bodies within 700 px speed up toward
// the cursor every frame; once it is released they coast.
TEST(FreespaceActions, PullDrawsBodiesInWhileHeld) {
    SandboxFixture f;
    f.h.World().ChangeGravity(0, 0);
    f.LeftClick(200, 300);  // a small box
    f.LeftClick(30, 30);    // another, 860 px from the cursor below: out of reach
    f.Select(Sandbox::PULL);

    f.MoveTo(750, 500);
    f.h.PressMouse(MOUSE_LEFT);
    f.h.Frames(2);  // sampled, then the first pulling Update
    // 0.5 N toward the cursor on the 40 x 40 box of density 0.8: 175.8 px/s more each frame.
    const float gain = 0.5f / (0.8f * (40 / 300.0f) * (40 / 300.0f)) / 60 * 300;
    for (int frame = 0; frame < 20; ++frame) {
        const BodySnapshot before = f.Body(1);
        f.h.Frames(1);
        const BodySnapshot s = f.Body(1);
        const float dx = 750 - before.xPx, dy = 500 - before.yPx, d = std::hypot(dx, dy);
        EXPECT_NEAR(s.vxPx - before.vxPx, gain * dx / d, gain * 0.02f) << "frame " << frame;
        EXPECT_NEAR(s.vyPx - before.vyPx, gain * dy / d, gain * 0.02f) << "frame " << frame;
    }
    const BodySnapshot far = f.Body(2);
    EXPECT_EQ(std::hypot(far.vxPx, far.vyPx), 0) << "beyond 700 px nothing is pulled";

    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(2);  // the release is sampled; the last pull acts in the step after
    const float coastVx = f.Body(1).vxPx;
    f.h.Frames(5);
    EXPECT_NEAR(f.Body(1).vxPx, coastVx, 0.01f);
    EXPECT_GT(f.Body(1).xPx, 210);
}

// The yo-yo is caught on the string in the frame it is placed, follows the cursor while
// the button is held, drops when it is let go, and the next click makes a new one.
TEST(FreespaceActions, YoyoFollowsTheCursorWhileHeld) {
    SandboxFixture f;
    f.GrabYoyoAt(450, 200, 2);
    EXPECT_EQ(f.sandbox.yoyoId, 1);
    EXPECT_TRUE(f.sandbox.yoyoHeld);
    EXPECT_TRUE(f.h.World().IsDragActive());
    f.h.MoveMouse(650, 250);
    f.h.Frames(180);
    const BodySnapshot held = f.Body(1);
    EXPECT_NEAR(held.xPx, 650, 25);
    EXPECT_NEAR(held.yPx, 250, 25);

    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(2);
    EXPECT_FALSE(f.sandbox.yoyoHeld);
    EXPECT_FALSE(f.h.World().IsDragActive());
    EXPECT_EQ(f.h.World().JointCount(), 0);
    f.h.Frames(20);
    EXPECT_GT(f.Body(1).yPx, held.yPx + 10) << "let go, the yo-yo falls";

    f.LeftClick(300, 150);
    f.h.Frames(1);  // the release is seen at the end of the click's last frame
    EXPECT_EQ(f.sandbox.yoyoId, 2);
    EXPECT_EQ(f.sandbox.nextBodyId, 3);
    EXPECT_FALSE(f.h.World().IsDragActive()) << "a click and release ends the new drag too";
}

// Enter while the yo-yo is dragged clears the scene and the string with it; selecting
// the yo-yo again later starts a fresh drag on a fresh yo-yo.
TEST(FreespaceActions, EnterWhileDraggingLeavesNoJoint) {
    SandboxFixture f;
    f.GrabYoyoAt(450, 200, 10);
    ASSERT_TRUE(f.h.World().IsDragActive());

    f.h.Press(KEY_RETURN);
    f.h.Frames(1);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 0);
    EXPECT_EQ(f.h.World().JointCount(), 0);
    EXPECT_FALSE(f.h.World().IsDragActive());
    EXPECT_EQ(f.sandbox.nextBodyId, 0);
    EXPECT_FALSE(f.sandbox.showHelp) << "Enter keeps the panel closed";
    f.h.Release(KEY_RETURN);
    f.h.Frames(30);  // still holding the button: nothing to drag
    EXPECT_FALSE(f.h.World().IsDragActive());
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1) << "only the rebuilt floor";
    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(1);

    f.GrabYoyoAt(500, 150, 2);
    EXPECT_TRUE(f.h.World().IsDragActive());
    EXPECT_EQ(f.h.World().JointCount(), 1);
    EXPECT_EQ(f.sandbox.yoyoId, 1);
    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(2);
    EXPECT_FALSE(f.h.World().IsDragActive());
}

// 137 small boxes fit (ids 1 to 137); then placing stops, the limit message state is
// on, while the explosion still works; Enter lifts the limit.
TEST(FreespaceActions, IdLimitStopsPlacingAt138) {
    SandboxFixture f;
    f.h.World().ChangeGravity(0, 0);
    const std::vector<SeenText> limitMessage = {{"もう出せません!", 100, 200, 0x646400, 40},
                                                {"エンターキーでリセットできます。", 100, 255, 0x646400, 40}};
    auto limitShown = [&](const DrawnFrame& frame) {
        const auto texts = frame.Texts();
        return texts.size() >= 2 && DrewExactlyTexts(DrawnFrame({texts.end() - 2, texts.end()}), limitMessage);
    };
    for (int i = 0; i < 136; ++i) f.LeftClick(30 + 50 * (i % 17), 30 + 50 * (i / 17));
    EXPECT_FALSE(limitShown(DrawFrames(f.h)));
    f.LeftClick(30 + 50 * (136 % 17), 30 + 50 * (136 / 17));
    EXPECT_EQ(f.sandbox.nextBodyId, 138);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 138);
    EXPECT_FALSE(f.sandbox.canPlace);
    const DrawnFrame atLimit = DrawFrames(f.h);
    EXPECT_TRUE(limitShown(atLimit)) << "the limit message is the last thing written\n" << atLimit.Dump();

    f.LeftClick(450, 500);
    EXPECT_EQ(f.sandbox.nextBodyId, 138);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 138);

    f.Select(Sandbox::EXPLOSION);
    f.LeftClick(30, 30);
    EXPECT_GT(std::hypot(f.Body(2).vxPx, f.Body(2).vyPx), 0) << "explosions work at the limit";

    f.h.Tap(KEY_RETURN);
    EXPECT_TRUE(f.sandbox.canPlace);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1);
    EXPECT_FALSE(limitShown(DrawFrames(f.h)));
    f.LeftClick(450, 300);
    EXPECT_EQ(f.sandbox.nextBodyId, 2);
}

// A car started at id 137 still fits: the limit is checked before placing.
TEST(FreespaceActions, CarAtTheLastIdTakesTheCountTo140) {
    SandboxFixture f;
    f.h.World().ChangeGravity(0, 0);
    for (int i = 0; i < 136; ++i) f.LeftClick(30 + 50 * (i % 17), 30 + 50 * (i / 17));
    ASSERT_EQ(f.sandbox.nextBodyId, 137);
    f.Select(Sandbox::CAR);
    f.LeftClick(450, 480);
    EXPECT_EQ(f.sandbox.nextBodyId, 140);
    EXPECT_FALSE(f.sandbox.canPlace);
}

// The gravity switch turns gravity off and on and names what it will do next; Enter and
// BackSpace both bring back (0, 9). Enter is ignored while the panel is shown, BackSpace
// brings the panel back for the next visit.
TEST(FreespaceActions, GravityToggleAndClearing) {
    SandboxFixture f;
    f.Select(Sandbox::GRAVITY);
    const std::string toggleSound = "sound\\game4\\アイテム2.wav";
    const int togglesBefore = audio_test::State(toggleSound).starts;
    f.LeftClick(450, 300);
    ExpectGravity(f.h.World(), 0);
    EXPECT_EQ(audio_test::State(toggleSound).starts, togglesBefore + 1);
    EXPECT_TRUE(f.sandbox.gravityOff);
    EXPECT_STREQ(f.sandbox.ActionName(), "重力を元に戻す");
    f.LeftClick(450, 300);
    ExpectGravity(f.h.World(), 9);
    EXPECT_EQ(audio_test::State(toggleSound).starts, togglesBefore + 2);
    EXPECT_STREQ(f.sandbox.ActionName(), "無重力だ!");
    f.LeftClick(450, 300);
    ExpectGravity(f.h.World(), 0);

    f.h.Tap(KEY_RETURN);
    ExpectGravity(f.h.World(), 9);
    EXPECT_FALSE(f.sandbox.gravityOff);
    EXPECT_EQ(f.sandbox.actionIndex, 0) << "a rebuilt scene starts on the small box";
    EXPECT_FALSE(f.sandbox.showHelp);

    f.Select(Sandbox::GRAVITY);
    f.LeftClick(450, 300);
    ExpectGravity(f.h.World(), 0);
    f.h.Tap(KEY_BACK);
    EXPECT_EQ(f.h.Current(), FORM_MAIN_MENU);
    ExpectGravity(f.h.World(), 9);
    EXPECT_TRUE(f.sandbox.showHelp);
    EXPECT_FALSE(audio_test::State("sound\\game4\\lo_029.mp3").playing);

    // Back in: the panel greets, and Enter does nothing while it is up.
    f.h.GoTo(FORM_FREE_SPACE);
    f.h.Frames(1);
    f.LeftClick(450, 300);
    f.h.World().ChangeGravity(0, 0);
    f.h.Tap(KEY_RETURN);
    EXPECT_TRUE(f.sandbox.showHelp);
    ExpectGravity(f.h.World(), 0);
    EXPECT_EQ(f.sandbox.nextBodyId, 1);
}

// Thousands of frames of seeded random clicks, arrows, Space and Enter: no crash, no
// body beyond the counter's ids, at most 140 of them, no joint left after a clear.
TEST(FreespaceActions, RandomSoakStaysBounded) {
    SandboxFixture f(/*closePanel=*/true, 4242);
    std::mt19937 rng(4242);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const int arrows[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE};
    int maxBodies = 0;
    for (int frame = 0; frame < 2500; ++frame) {
        f.h.MoveMouse(static_cast<int>(rng() % 900), static_cast<int>(rng() % 600));
        if (chance(40)) f.h.PressMouse(MOUSE_LEFT);
        if (chance(40)) f.h.ReleaseMouse(MOUSE_LEFT);
        if (chance(4)) f.h.PressMouse(MOUSE_RIGHT);
        if (chance(8)) f.h.ReleaseMouse(MOUSE_RIGHT);
        for (int key : arrows) {
            if (chance(3)) f.h.Press(key);
            if (chance(5)) f.h.Release(key);
        }
        const bool clear = rng() % 1000 < 2;
        if (clear) f.h.Press(KEY_RETURN);
        ASSERT_TRUE(f.h.Frames(1));
        if (clear) {
            EXPECT_EQ(f.h.World().JointCount(), 0) << "frame " << frame;
            EXPECT_FALSE(f.h.World().IsDragActive()) << "frame " << frame;
            f.h.Release(KEY_RETURN);
        }
        ASSERT_EQ(f.h.Current(), FORM_FREE_SPACE);
        ASSERT_LE(f.sandbox.nextBodyId, 140);
        ASSERT_LE(f.h.BodiesBesidesGround(), f.sandbox.nextBodyId) << "frame " << frame;
        maxBodies = std::max(maxBodies, f.h.BodiesBesidesGround());
    }
    EXPECT_GT(maxBodies, 20) << "the soak should have placed plenty";
    for (const BodySnapshot& s : f.h.World().Snapshot()) {
        ASSERT_TRUE(std::isfinite(s.xPx) && std::isfinite(s.yPx)) << "id " << s.id;
    }
}

// While the yo-yo is held its string is drawn from the cursor to it; let go, it is not.
TEST(FreespaceActions, StringIsDrawnOnlyWhileHeld) {
    SandboxFixture f;
    f.h.World().ChangeGravity(0, 0);
    f.GrabYoyoAt(453, 150, 3);
    ASSERT_TRUE(f.sandbox.yoyoHeld);
    // Jump the cursor away: the form sees it at the end of one frame and draws the string
    // across the gap in the next, before the yo-yo has caught up.
    f.h.MoveMouse(453, 450);
    f.h.Frames(2);
    const PixelPoint yoyo = f.h.World().GetBodyPosition(f.sandbox.yoyoId);
    ASSERT_LT(yoyo.y, 200) << "the yo-yo is still near where it was placed";
    auto isNearWhite = [](std::uint32_t rgb) {
        return ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 && (rgb & 0xFF) > 200;
    };
    const std::uint32_t onString = kit_test::ReadScreenPixel(453, 330);
    EXPECT_TRUE(isNearWhite(onString)) << std::hex << onString;

    f.h.ReleaseMouse(MOUSE_LEFT);
    f.h.Frames(2);
    EXPECT_FALSE(f.sandbox.yoyoHeld);
    const std::uint32_t afterRelease = kit_test::ReadScreenPixel(453, 330);
    EXPECT_FALSE(isNearWhite(afterRelease)) << std::hex << afterRelease;
}

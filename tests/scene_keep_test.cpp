// Scenes kept and put back: a scene saved and loaded steps on exactly as the game
// that saved it, undo takes back each kind of action, and a recorded game that
// saves, loads and undoes replays the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/ReplayFile.h"
#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/SandboxFixture.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

struct Scenario {
    const char* name;
    std::function<void(SandboxFixture&)> build;
    bool holdsString;  // the button stays down: the yo-yo hangs on its string throughout
};

void BuildCar(SandboxFixture& f) {
    f.Select(Sandbox::CAR);
    f.h.Press(KEY_RIGHT);
    f.LeftClick(300, 450);
    f.h.Release(KEY_RIGHT);
    f.h.Frames(90);  // landed, and rolling
}
void BuildYoyo(SandboxFixture& f) {
    f.GrabYoyoAt(450, 300, 20);
    f.h.MoveMouse(520, 200);
    f.h.Frames(30);  // swinging toward the cursor
}
void BuildWeightless(SandboxFixture& f) {
    f.Select(Sandbox::SMALL_BALL);
    f.h.Press(KEY_RIGHT);
    f.LeftClick(200, 300);
    f.h.Release(KEY_RIGHT);
    f.Select(Sandbox::MEDIUM_BOX);
    f.h.Press(KEY_LEFT);
    f.LeftClick(700, 310);
    f.h.Release(KEY_LEFT);
    f.Select(Sandbox::GRAVITY);
    f.LeftClick(450, 100);
    f.h.Frames(40);  // drifting toward each other
}
void BuildHeap(SandboxFixture& f) {
    f.Select(Sandbox::MEDIUM_BOX);
    for (int i = 0; i < 6; ++i) {
        f.LeftClick(400 + (i % 3) * 20, 480 - i * 75);
        f.h.Frames(20);
    }
    ASSERT_TRUE(f.h.RunUntil([&] { return f.h.World().AreBodiesSettled(); }, 3000));
}

const Scenario kScenarios[] = {
    {"a car", BuildCar, false},
    {"a yo-yo on its string", BuildYoyo, true},
    {"gravity off", BuildWeightless, false},
    {"a heap at rest", BuildHeap, false},
};

std::vector<std::uint32_t> Fingerprints(SandboxFixture& f, int frames) {
    std::vector<std::uint32_t> prints;
    for (int i = 0; i < frames; ++i) {
        f.h.Frames(1);
        prints.push_back(f.h.App().Fingerprint());
    }
    return prints;
}

long FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i) + 1;
    return 0;
}

std::string Fixture(const char* name) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/scenes/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// S saves the scene, the game goes on 600 passes; L puts the saved scene back (over a
// world that has moved on since) and the same 600 passes of input give the same
// fingerprint at every pass.
TEST(SceneKeep, SavedAndLoadedStepsOnAsTheGameThatSavedIt) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        SandboxFixture f;
        s.build(f);
        f.h.Tap(KEY_S);
        ASSERT_EQ(f.sandbox.notice, "スロット1に保存しました");
        const SceneState saved = f.h.World().TakeScene();
        const auto afterSave = Fingerprints(f, 600);

        f.h.Tap(KEY_L);
        ASSERT_EQ(f.sandbox.notice, "スロット1を読み込みました");
        EXPECT_EQ(f.h.World().TakeScene(), saved);
        const auto afterLoad = Fingerprints(f, 600);
        EXPECT_EQ(FirstDifference(afterSave, afterLoad), 0)
            << std::hex << "last " << afterSave.back() << " vs " << afterLoad.back();
        if (s.holdsString) {
            EXPECT_TRUE(f.h.World().IsDragActive()) << "the string holds on after the load";
            f.h.ReleaseMouse(MOUSE_LEFT);
        }
    }
}

// The file written is the scene: a second game that reads it (as --scene or a drop
// hands it in) finds the same bodies, joints, gravity and counter.
TEST(SceneKeep, TheTextReadsBackToTheSameScene) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        SandboxFixture f;
        s.build(f);
        const std::string text = f.sandbox.SceneText(f.h.World());
        std::string error;
        ASSERT_TRUE(f.sandbox.PutSceneText(f.h.World(), text, &error)) << error;
        const SceneState put = f.h.World().TakeScene();
        EXPECT_EQ(f.sandbox.SceneText(f.h.World()), text) << "writing what was read changes nothing";
        const int bodies = f.h.BodiesBesidesGround();
        ASSERT_TRUE(f.sandbox.PutSceneText(f.h.World(), text, &error)) << error;
        EXPECT_EQ(f.h.World().TakeScene(), put);
        EXPECT_EQ(f.h.BodiesBesidesGround(), bodies);
        if (s.holdsString) f.h.ReleaseMouse(MOUSE_LEFT);
    }
}

// Z takes back a placement, an explosion, the gravity switch, a clear and a load, one
// at a time, each to the world exactly as it was before: every body's place, angle,
// speeds, sleep and touch, the hinges and gravity. Each action is taken with the
// world at rest, so that the pass it falls in steps nothing before the action.
// Past the oldest kept step it says so and changes nothing.
TEST(SceneKeep, UndoTakesBackEachKindOfAction) {
    SandboxFixture f;
    std::vector<SceneState> before;
    auto act = [&](int action, const std::function<void()>& doIt) {
        if (action >= 0) f.Select(action);
        ASSERT_TRUE(f.h.RunUntil([&] { return f.h.World().AreBodiesSettled(); }, 3000));
        f.h.Frames(2);
        before.push_back(f.h.World().TakeScene());
        doIt();
        f.h.Frames(5);
    };
    f.h.Frames(5);
    act(Sandbox::CAR, [&] { f.LeftClick(300, 450); });
    act(Sandbox::LARGE_BALL, [&] { f.LeftClick(600, 400); });
    // At the edge of its reach above the ball: the ball is pressed into the floor and
    // rocks, and everything stays on the screen to come to rest again.
    act(Sandbox::EXPLOSION, [&] { f.LeftClick(600, 330); });
    f.h.Tap(KEY_S);
    act(Sandbox::GRAVITY, [&] { f.LeftClick(450, 100); });
    act(-1, [&] { f.h.Tap(KEY_RETURN); });
    act(-1, [&] { f.h.Tap(KEY_L); });
    ASSERT_EQ(f.sandbox.undoSteps.size(), before.size());
    for (std::size_t i = 0; i + 1 < before.size(); ++i)
        EXPECT_FALSE(before[i] == before[i + 1]) << "action " << i + 1 << " changed nothing to take back";
    const char* kinds[] = {"a car placed", "a ball placed", "an explosion", "gravity off", "a clear", "a load"};
    for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i) {
        SCOPED_TRACE(std::string("undoing ") + kinds[i]);
        f.h.Tap(KEY_Z);
        EXPECT_EQ(f.sandbox.notice, "ひとつ戻しました");
        // Taken between passes, as Update sees it: compare before the next step.
        const SceneState now = f.h.World().TakeScene();
        EXPECT_EQ(now.bodies.size(), before[i].bodies.size());
        std::string differs;
        for (std::size_t b = 0; b < now.bodies.size() && b < before[i].bodies.size(); ++b) {
            const SceneBody &x = now.bodies[b], &y = before[i].bodies[b];
            if (x == y) continue;
            char line[256];
            std::snprintf(line, sizeof line, " body %d: (%.3f, %.3f) %.3f° v (%.3f, %.3f) awake %d hit %d, was (%.3f, %.3f) %.3f° v (%.3f, %.3f) awake %d hit %d;",
                          x.id, x.xPx, x.yPx, x.angleDeg, x.vxPx, x.vyPx, x.awake, x.hit, y.xPx, y.yPx, y.angleDeg, y.vxPx,
                          y.vyPx, y.awake, y.hit);
            differs += line;
        }
        EXPECT_TRUE(now == before[i]) << "the world differs from the one before the action:" << differs
                                      << " gravity " << now.gravityY << " was " << before[i].gravityY;
    }
    const SceneState oldest = f.h.World().TakeScene();
    f.h.Tap(KEY_Z);
    EXPECT_EQ(f.sandbox.notice, "これ以上戻せません");
    EXPECT_EQ(f.h.BodiesBesidesGround(), static_cast<int>(oldest.bodies.size()));
}

// The undo keeps the last thirty steps: thirty placements come off one by one down to
// the floor alone, and the thirty-first placement's step pushes the oldest out.
TEST(SceneKeep, UndoReachesThirtyStepsBack) {
    SandboxFixture f;
    f.Select(Sandbox::SMALL_BALL);
    for (int i = 0; i < Sandbox::kUndoSteps; ++i) f.LeftClick(100 + 25 * i, 100 + (i % 4) * 50);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1 + Sandbox::kUndoSteps);
    for (int i = 0; i < Sandbox::kUndoSteps; ++i) f.h.Tap(KEY_Z);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1) << "the floor alone";
    EXPECT_EQ(f.sandbox.nextBodyId, 1);
    for (int i = 0; i <= Sandbox::kUndoSteps; ++i) f.LeftClick(100 + 25 * (i % 30), 100 + (i % 4) * 50);
    for (int i = 0; i < Sandbox::kUndoSteps; ++i) f.h.Tap(KEY_Z);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 2) << "the first placement's step was pushed out";
    f.h.Tap(KEY_Z);
    EXPECT_EQ(f.sandbox.notice, "これ以上戻せません");
}

// A scene file of version 1, as kept beside the tests, still loads: a car on the
// floor and a yo-yo, with the counter and the action it names.
TEST(SceneKeep, VersionOneFileLoads) {
    SandboxFixture f;
    std::string error;
    ASSERT_TRUE(f.sandbox.PutSceneText(f.h.World(), Fixture("v1-car-and-yoyo.json"), &error)) << error;
    EXPECT_EQ(f.sandbox.nextBodyId, 5);
    EXPECT_STREQ(f.sandbox.ActionName(), "ヨーヨー");
    EXPECT_EQ(f.h.BodiesBesidesGround(), 5);
    EXPECT_EQ(f.h.World().ReadJointLayout().size(), 2u);
    f.h.Frames(120);
    const BodySnapshot car = f.Body(3);
    EXPECT_NEAR(car.yPx, 530, 15) << "the car stands on its wheels on the floor";
}

// Slots: Tab steps through them; an empty one says so; each keeps its own scene.
TEST(SceneKeep, SlotsKeepTheirOwnScenes) {
    SandboxFixture f;
    f.h.Tap(KEY_TAB);
    EXPECT_EQ(f.sandbox.slot, 2);
    f.h.Tap(KEY_L);
    EXPECT_EQ(f.sandbox.notice, "スロット2は空です");
    f.Select(Sandbox::LARGE_BOX);
    f.LeftClick(450, 400);
    f.h.Tap(KEY_S);
    for (int i = 0; i < SceneSlots::kCount; ++i) f.h.Tap(KEY_TAB);
    EXPECT_EQ(f.sandbox.slot, 2) << "Tab comes round again";
    f.h.Tap(KEY_RETURN);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 1);
    f.h.Tap(KEY_L);
    EXPECT_EQ(f.h.BodiesBesidesGround(), 2);
}

// A slot on the disk is replaced whole: a write that fails keeps the scene it had.
TEST(SceneKeep, AFailedSaveKeepsTheSlotsOldScene) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scene-slots-test";
    std::filesystem::remove_all(folder);
    SceneSlots slots;
    slots.KeepIn(folder);
    std::string error;
    ASSERT_TRUE(slots.Write(3, "old scene", &error)) << error;
    SceneSlots::FailWritesWith(ENOSPC);
    EXPECT_FALSE(slots.Write(3, "new scene", &error));
    SceneSlots::FailWritesWith(0);
    EXPECT_NE(error.find("keeps what it had"), std::string::npos) << error;
    EXPECT_EQ(slots.Read(3, 100, &error).value_or(""), "old scene");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "scenes")) files += entry.exists();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
    std::filesystem::remove_all(folder);
}

// Saving, loading, undoing and sharing are input like any other: a recorded game
// that does all four plays again to the same fingerprints.
TEST(SceneKeep, ARecordedGameThatSavesAndLoadsReplaysTheSame) {
    const std::string path = (std::filesystem::temp_directory_path() / "scene-keep.replay").string();
    {
        SandboxFixture f;
        std::string why;
        ASSERT_TRUE(f.h.App().RecordTo(path, &why)) << why;
        BuildCar(f);
        f.h.Tap(KEY_S);
        f.Select(Sandbox::EXPLOSION);
        f.LeftClick(300, 520);
        f.h.Frames(60);
        f.h.Tap(KEY_Z);
        f.h.Frames(60);
        f.h.Tap(KEY_L);
        f.h.Frames(120);
        f.h.App().Scenes().SharedFrom("https://example.org/");  // the replay has no page: the same game all the same
        f.h.Tap(KEY_C);
        f.h.Frames(120);
        ASSERT_TRUE(f.h.App().FinishRecording(&why)) << why;
    }
    std::string why;
    auto replay = ReplayReader::Load(path, &why);
    ASSERT_TRUE(replay) << why;
    GameHarness h;
    const long total = replay->Passes();
    h.App().ReplayFrom(std::move(*replay));
    h.Frames(static_cast<int>(total));
    EXPECT_EQ(h.App().FirstDifferentStep(), 0);
    std::remove(path.c_str());
}

// A scene file dropped on the window is loaded into the sandbox; a damaged one is
// turned down with its line and the scene stays.
TEST(SceneKeep, AFileDroppedOnTheWindowLoads) {
    const std::string path = std::string(GAME_SOURCE_DIR) + "/tests/scenes/v1-car-and-yoyo.json";
    SandboxFixture f;
    kit_test::DropFile(path);
    f.h.Frames(2);
    EXPECT_EQ(f.sandbox.notice, "v1-car-and-yoyo.jsonを読み込みました");
    EXPECT_EQ(f.h.BodiesBesidesGround(), 5);
    kit_test::DropFile(std::string(GAME_SOURCE_DIR) + "/tests/scene_keep_test.cpp");
    f.h.Frames(2);
    EXPECT_EQ(f.sandbox.notice.rfind("scene_keep_test.cppは読み込めません: damaged", 0), 0u) << f.sandbox.notice;
    EXPECT_EQ(f.h.BodiesBesidesGround(), 5);
}

// Where the player picks a slot, each slot shows a small picture of its scene as
// the file holds it: after S and Tab the strip shows slot 1's large box at a
// sixth of its place, and the three others as empty; the chosen slot is framed.
TEST(SceneKeep, TheSlotsShowSmallPicturesOfTheirScenes) {
    SandboxFixture f;
    f.Select(Sandbox::LARGE_BOX);
    f.LeftClick(450, 300);
    f.h.Frames(2);
    f.h.Tap(KEY_S);
    f.h.Tap(KEY_TAB);
    const DrawnFrame frame = DrawFrames(f.h);
    int small = 0;
    for (const auto& call : frame.PicturesOf("picture\\game4\\ブロック大.bmp")) {
        if (std::abs(call.scale - 1.0 / 6) > 1e-6) continue;
        ++small;
        EXPECT_NEAR(call.x1, 135 + 450 / 6, 2) << kit_test::Describe(call);  // slot 1's box, its sixth of the screen
        EXPECT_NEAR(call.y1, 420 + 300 / 6, 3) << kit_test::Describe(call);
    }
    EXPECT_EQ(small, 1) << frame.Dump();
    int empty = 0;
    for (const auto& text : frame.Texts()) empty += text.what == "空き";
    EXPECT_EQ(empty, 3);
    EXPECT_TRUE(frame.HasText("S:保存　L:読込　Z:戻す　Tab:スロット2"));
    // Three seconds on, the strip is gone and the game is all there is.
    const DrawnFrame later = DrawFrames(f.h, Sandbox::kNoticeFrames + 1);
    EXPECT_FALSE(later.HasText("空き"));
}

// A slot kept under its older name, scene-N.json, still loads; a save writes the
// slot under its own ending, which is read from then on.
TEST(SceneKeep, ASlotUnderItsOlderNameStillLoads) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scene-slots-older-name";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "scene-2.json", std::ios::binary) << Fixture("v1-car-and-yoyo.json");
    SceneSlots slots;
    slots.KeepIn(folder);
    std::string error;
    EXPECT_TRUE(slots.Has(2));
    EXPECT_EQ(slots.Read(2, scene_file::kMaxBytes, &error).value_or(error), Fixture("v1-car-and-yoyo.json"));
    ASSERT_TRUE(slots.Write(2, "newer", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / "scenes" / "scene-2.scene.json"));
    EXPECT_EQ(slots.Read(2, scene_file::kMaxBytes, &error).value_or(error), "newer");
    std::filesystem::remove_all(folder);
}

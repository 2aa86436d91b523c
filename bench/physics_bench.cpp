// One frame of the physics layer as the game runs it: a step of 1/60 s, then every
// body drawn into the headless screen and presented (pacing off). Two scenes of
// 140 bodies, the most the sandbox allows: a pile at rest, and a rain of boxes and
// balls falling into a walled pit. Each runs with and without continuous
// collision for every dynamic body (bullets:1) against the default, continuous
// collision only for bodies faster than 3 m/s (bullets:0). The counters give each
// part's CPU time per frame: step, drawing (clear and DrawBodies), present.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "kit/Kit.h"
#include "kit/KitTesting.h"
#include "physics/PhysicsWorld.h"
#include "tools/driver/ScratchSaveFolder.h"

namespace {

// Never a real home: the game's settings and progress go to a scratch folder.
const bool kScratchSaves = (UseScratchSaveFolder(), true);

constexpr int kBodies = 140;
constexpr int kColumns = 14;
constexpr int kFallingFrames = 240;

struct Pictures {
    int box = 0;
    int ball = 0;
};

bool StartHeadlessKit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    kit_test::SetPacing(false);
    if (InitializeKit() != 0) {
        state.SkipWithError(KitError());
        return false;
    }
    SetClearColor(255, 255, 255);
    return true;
}

// The sandbox's small box and small ball; run from the build folder to draw them.
Pictures LoadPictures(benchmark::State& state) {
    Pictures p;
    p.box = LoadImageFile("picture\\game4\\ブロック小.bmp");
    p.ball = LoadImageFile("picture\\game4\\玉小.bmp");
    state.counters["pictures_loaded"] = (p.box > 0) + (p.ball > 0);
    return p;
}

// A floor and two walls, then kBodies boxes and balls in a grid whose rows start
// at topY, 50 pixels apart, alternating box and ball.
void BuildPit(PhysicsWorld& world, const Pictures& pictures, int topY, bool bullets) {
    world.SetScale(0.1f, 30);
    world.SetDynamicBodiesAreBullets(bullets);
    int id = 0;
    world.AddStaticBox(450, 580, 1000, 40, 0, 0.5f, 0.5f, 0, id++);
    world.AddStaticBox(60, 300, 40, 600, 0, 0.5f, 0.5f, 0, id++);
    world.AddStaticBox(840, 300, 40, 600, 0, 0.5f, 0.5f, 0, id++);
    for (int i = 0; i < kBodies; ++i) {
        const int x = 125 + 50 * (i % kColumns);
        const int y = topY + 50 * (i / kColumns);
        if (i % 2 == 0)
            world.AddDynamicBox(x, y, 40, 40, 0, 0.8f, 0.3f, 0.6f, pictures.box, id++, 0, 0, 0);
        else
            world.AddDynamicCircle(x, y, 20, 0, 0.8f, 0.3f, 0.6f, pictures.ball, id++, 0, 0, 0);
    }
}

// Thread CPU time: the machine may be shared, and waiting is not our cost.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Shares {
    double step = 0, draw = 0, present = 0;  // CPU seconds
};

// One frame, with the step's, the drawing's and the present's share kept apart.
void Frame(PhysicsWorld& world, Shares& shares) {
    const double start = CpuSeconds();
    world.StepWorld(60);
    const double stepped = CpuSeconds();
    ClearScreen();
    world.DrawBodies();
    const double drawn = CpuSeconds();
    PresentScreen();
    const double presented = CpuSeconds();
    shares.step += stepped - start;
    shares.draw += drawn - stepped;
    shares.present += presented - drawn;
}

void ReportShares(benchmark::State& state, const Shares& shares, double frames) {
    state.counters["step_ms"] = 1000.0 * shares.step / frames;
    state.counters["draw_ms"] = 1000.0 * shares.draw / frames;
    state.counters["present_ms"] = 1000.0 * shares.present / frames;
    state.counters["frame_ms"] = 1000.0 * (shares.step + shares.draw + shares.present) / frames;
}

// The pile after it has come to rest: what a settled level costs every frame.
void BM_PhysicsFrameResting(benchmark::State& state) {
    if (!StartHeadlessKit(state)) return;
    {
        const Pictures pictures = LoadPictures(state);
        PhysicsWorld world(0.0f, 9.0f, kScreenWidth, kScreenHeight);
        BuildPit(world, pictures, 80, state.range(0) != 0);
        for (int i = 0; i < 600; ++i) world.StepWorld(60);
        int awake = 0;
        for (const BodySnapshot& s : world.Snapshot()) awake += !s.isStatic && s.isAwake;
        state.counters["awake_bodies"] = awake;
        Shares shares;
        for (auto _ : state) Frame(world, shares);
        ReportShares(state, shares, static_cast<double>(state.iterations()));
    }
    ShutdownKit();
}

// 140 bodies dropped from above the screen into the pit: the first four seconds,
// full of new contacts. Each iteration is that whole sequence; the counters are per frame.
void BM_PhysicsFrameFalling(benchmark::State& state) {
    if (!StartHeadlessKit(state)) return;
    {
        const Pictures pictures = LoadPictures(state);
        Shares shares;
        for (auto _ : state) {
            state.PauseTiming();
            auto world = std::make_unique<PhysicsWorld>(0.0f, 9.0f, kScreenWidth, kScreenHeight);
            BuildPit(*world, pictures, -420, state.range(0) != 0);
            state.ResumeTiming();
            for (int i = 0; i < kFallingFrames; ++i) Frame(*world, shares);
            state.PauseTiming();
            world.reset();
            state.ResumeTiming();
        }
        const double frames = static_cast<double>(state.iterations()) * kFallingFrames;
        ReportShares(state, shares, frames);
    }
    ShutdownKit();
}

}  // namespace

BENCHMARK(BM_PhysicsFrameResting)->ArgName("bullets")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrameFalling)->ArgName("bullets")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// One frame of the physics layer as the game runs it: a step of 1/60 s, then every
// body drawn into the headless screen and presented (pacing off). Two scenes of
// 140 bodies, the most the sandbox allows: a pile at rest, and a rain of boxes and
// balls falling into a walled pit. Each runs with and without continuous
// collision for every dynamic body, to show what the bullet flag costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "kit/Kit.h"
#include "kit/KitTesting.h"
#include "physics/PhysicsWorld.h"

namespace {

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

using Clock = std::chrono::steady_clock;

// One frame, with the step's and the drawing's share kept apart.
void Frame(PhysicsWorld& world, double& stepSeconds, double& drawSeconds) {
    const auto start = Clock::now();
    world.StepWorld(60);
    const auto stepped = Clock::now();
    ClearScreen();
    world.DrawBodies();
    PresentScreen();
    const auto drawn = Clock::now();
    stepSeconds += std::chrono::duration<double>(stepped - start).count();
    drawSeconds += std::chrono::duration<double>(drawn - stepped).count();
}

void ReportShares(benchmark::State& state, double stepSeconds, double drawSeconds, double frames) {
    state.counters["step_ms"] = 1000.0 * stepSeconds / frames;
    state.counters["draw_ms"] = 1000.0 * drawSeconds / frames;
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
        double stepSeconds = 0, drawSeconds = 0;
        for (auto _ : state) Frame(world, stepSeconds, drawSeconds);
        ReportShares(state, stepSeconds, drawSeconds, static_cast<double>(state.iterations()));
    }
    ShutdownKit();
}

// 140 bodies dropped from above the screen into the pit: the first four seconds,
// full of new contacts. Each iteration is that whole sequence; frame_ms is per frame.
void BM_PhysicsFrameFalling(benchmark::State& state) {
    if (!StartHeadlessKit(state)) return;
    {
        const Pictures pictures = LoadPictures(state);
        double stepSeconds = 0, drawSeconds = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto world = std::make_unique<PhysicsWorld>(0.0f, 9.0f, kScreenWidth, kScreenHeight);
            BuildPit(*world, pictures, -420, state.range(0) != 0);
            state.ResumeTiming();
            for (int i = 0; i < kFallingFrames; ++i) Frame(*world, stepSeconds, drawSeconds);
            state.PauseTiming();
            world.reset();
            state.ResumeTiming();
        }
        const double frames = static_cast<double>(state.iterations()) * kFallingFrames;
        ReportShares(state, stepSeconds, drawSeconds, frames);
        state.counters["frame_ms"] = 1000.0 * (stepSeconds + drawSeconds) / frames;
    }
    ShutdownKit();
}

}  // namespace

BENCHMARK(BM_PhysicsFrameResting)->ArgName("bullets")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFrameFalling)->ArgName("bullets")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Feeds the level reader thousands of damaged and hostile level files (built with
// the sanitizers by tools/soak/run-sanitized.sh): none may crash it, hang it or
// read out of bounds, every refusal is one line, and every level accepted is made
// into its screen and played for a few frames without harm.
//
//   level_fuzz GOOD_LEVEL [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "kit/KitLoop.h"
#include "physics/PhysicsWorld.h"
#include "screens/LevelFamilies.h"
#include "tools/replay_fuzz/Mutations.h"
#include "tools/scene_fuzz/HostileJson.h"

namespace {

std::string Check(const std::string& text, bool* accepted) {
    std::string why;
    auto level = level_file::Read(text, LevelFamilies(), &why);
    *accepted = level.has_value();
    if (!level) {
        if (why.empty()) return "refused without a reason";
        if (why.find('\n') != std::string::npos) return "a reason of more than one line: " + why;
        return "";
    }
    // Played headless: no pictures or sounds are loaded, the rules and the world run.
    PhysicsWorld world(0, static_cast<float>(level->family->gravity), 900, 600);
    world.SetScale(0.1f, 30);
    std::unique_ptr<WindowForm> screen = OutsideLevelScreen(*level);
    const InputRecord nothing;
    for (int pass = 0; pass < 10; ++pass) {
        world.StepWorld(60);
        screen->Update(world, nothing);
    }
    world.Fingerprint();
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_fuzz GOOD_LEVEL [COUNT] [SEED]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    if (!level_file::Read(written, LevelFamilies(), &why)) {
        std::fprintf(stderr, "level_fuzz: %s is not a good level to start from: %s\n", argv[1], why.c_str());
        return 1;
    }
    // Without spaces between fields, so that the hostile edits find keys and bodies.
    const std::string good = nlohmann::ordered_json::parse(written).dump();
    const long count = argc > 2 ? std::atol(argv[2]) : 20000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    std::mt19937 rng(seed);
    SeedRandomNumbers(seed);
    long accepted = 0;
    for (long i = 0; i < count; ++i) {
        const std::string text = hostile_json::DamagedCopy(good, "{\"kind\"", rng);
        bool ok = false;
        const std::string fault = Check(text, &ok);
        if (!fault.empty()) {
            std::fprintf(stderr, "level_fuzz: damaged copy %ld of %s (seed %u): %s\n", i, argv[1], seed, fault.c_str());
            return 1;
        }
        accepted += ok;
    }
    std::printf("level_fuzz: %ld damaged copies of %s, %ld still readable and played; none crashed the reader\n",
                count, argv[1], accepted);
    return 0;
}

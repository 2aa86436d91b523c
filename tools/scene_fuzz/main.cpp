// Feeds the scene reader thousands of damaged and hostile scene files, and the
// link reader as many damaged links (built with the sanitizers by
// tools/soak/run-sanitized.sh): none may crash either, hang it or read out of
// bounds, every refusal is one line, and every scene accepted is put into a world
// and stepped a few times without harm.
//
//   scene_fuzz GOOD_SCENE [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/SceneLink.h"
#include "games/freespace/Sandbox.h"
#include "games/freespace/SceneFile.h"
#include "physics/PhysicsWorld.h"
#include "tools/replay_fuzz/Mutations.h"
#include "tools/scene_fuzz/HostileJson.h"

namespace {

std::string Check(const std::string& text, bool* accepted) {
    std::string why;
    auto scene = scene_file::Read(text, Sandbox::SceneNames(), &why);
    *accepted = scene.has_value();
    if (!scene) {
        if (why.empty()) return "refused without a reason";
        if (why.find('\n') != std::string::npos) return "a reason of more than one line: " + why;
        return "";
    }
    PhysicsWorld world(0, 9, 900, 600);
    world.SetScale(0.1f, 30);
    world.LoadScene(scene->world);
    for (int pass = 0; pass < 10; ++pass) world.StepWorld(60);
    world.Fingerprint();
    return "";
}

// A link as a chat or a hand may damage it: bytes changed, cut or repeated, or
// the link of a hostile scene.
std::string DamagedLink(const std::string& goodLink, const std::string& hostile, std::mt19937& rng) {
    if (rng() % 3 == 0) {
        std::string why;
        if (auto link = scene_link::Make(hostile, "https://example.org/", &why)) return *link;
    }
    const std::vector<std::uint8_t> bytes(goodLink.begin(), goodLink.end());
    const std::vector<std::uint8_t> damaged = replay_fuzz::Damage(bytes, rng);
    return std::string(damaged.begin(), damaged.end());
}

std::string CheckLink(const std::string& link, bool* accepted) {
    std::string why;
    const auto text = scene_link::Read(link, scene_file::kMaxBytes, &why);
    *accepted = false;
    if (!text) {
        if (why.empty()) return "link refused without a reason";
        if (why.find('\n') != std::string::npos) return "a link's reason of more than one line: " + why;
        return "";
    }
    if (text->size() > scene_file::kMaxBytes) return "a link unpacked past the largest scene";
    return Check(*text, accepted);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene_fuzz GOOD_SCENE [COUNT] [SEED]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    if (!scene_file::Read(good, Sandbox::SceneNames(), &why)) {
        std::fprintf(stderr, "scene_fuzz: %s is not a good scene to start from: %s\n", argv[1], why.c_str());
        return 1;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 20000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    std::mt19937 rng(seed);
    std::string linkWhy;
    const std::string goodLink = scene_link::Make(good, "https://example.org/game/", &linkWhy).value_or("");
    if (goodLink.empty()) {
        std::fprintf(stderr, "scene_fuzz: %s makes no link to start from: %s\n", argv[1], linkWhy.c_str());
        return 1;
    }
    long accepted = 0, linksAccepted = 0;
    for (long i = 0; i < count; ++i) {
        const std::string text = hostile_json::DamagedCopy(good, "{\"id\"", rng);
        bool ok = false;
        const std::string fault = Check(text, &ok);
        if (!fault.empty()) {
            std::fprintf(stderr, "scene_fuzz: damaged copy %ld (seed %u): %s\n", i, seed, fault.c_str());
            return 1;
        }
        accepted += ok;
        const std::string linkFault = CheckLink(DamagedLink(goodLink, text, rng), &ok);
        if (!linkFault.empty()) {
            std::fprintf(stderr, "scene_fuzz: damaged link %ld (seed %u): %s\n", i, seed, linkFault.c_str());
            return 1;
        }
        linksAccepted += ok;
    }
    std::printf("scene_fuzz: %ld damaged scenes, %ld still readable and stepped; %ld damaged links, %ld still "
                "readable and stepped; none crashed either reader\n",
                count, accepted, count, linksAccepted);
    return 0;
}

// Feeds the recording reader thousands of damaged recordings (built with the
// sanitizers by tools/soak/run-sanitized.sh): none may crash it, hang it or read
// out of bounds, and every refusal is one line.
//
//   replay_fuzz GOOD_RECORDING [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/replay_fuzz/Mutations.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: replay_fuzz GOOD_RECORDING [COUNT] [SEED]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    if (!ReplayReader::Parse(good, &why)) {
        std::fprintf(stderr, "replay_fuzz: %s is not a good recording to start from: %s\n", argv[1], why.c_str());
        return 1;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 20000;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;
    // A recording of an older format is damaged both as it is and as the same game
    // written in the current format, so that every part of the reader is fed.
    std::vector<std::uint8_t> current;
    if (!replay_fuzz::InCurrentFormat(good, &current, &why)) {
        std::fprintf(stderr, "replay_fuzz: cannot write %s in the current format: %s\n", argv[1], why.c_str());
        return 1;
    }
    const std::vector<std::uint8_t>* goods[] = {&good, &current};
    std::mt19937 rng(seed);
    long accepted = 0;
    for (long i = 0; i < count; ++i) {
        bool ok = false;
        const std::string fault = replay_fuzz::Check(replay_fuzz::Damage(*goods[i % 2], rng), &ok);
        if (!fault.empty()) {
            std::fprintf(stderr, "replay_fuzz: damaged copy %ld (seed %u): %s\n", i, seed, fault.c_str());
            return 1;
        }
        accepted += ok;
    }
    std::printf("replay_fuzz: %ld damaged recordings, %ld still readable, none crashed the reader\n", count,
                accepted);
    return 0;
}

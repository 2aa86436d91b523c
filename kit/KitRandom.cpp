// RandomUpTo: one generator for the whole process, seeded from the clock unless a
// test fixes the seed.
#include <chrono>
#include <cstdint>
#include <random>

#include "kit/Kit.h"
#include "kit/KitLoop.h"
#include "kit/KitTesting.h"

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

int RandomUpTo(int max) {
    if (max <= 0) return 0;  // nothing to choose from; a negative bound would be undefined
    std::uniform_int_distribution<int> pick(0, max);
    return pick(Generator());
}

void SeedRandomNumbers(std::uint32_t seed) { Generator().seed(seed); }

namespace kit_test {
void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }
}  // namespace kit_test

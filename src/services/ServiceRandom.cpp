/*
 * Draws integers and floats from one private generator that both range() overloads share, reseeded
 * when the engine's current seed changes.
 */
#include "services/ServiceRandom.h"

#include <cstdint>
#include <random>

#include "platform/engine/Random.h"

namespace {
std::mt19937_64& stream() {
    static std::mt19937_64 gen;
    static std::uint64_t seededWith = 0;
    static bool seeded = false;
    const std::uint64_t seed = engine::Random::currentSeed();
    // The seeded flag covers a first seed of 0, which would equal the initial seededWith and leave
    // the generator on its default seed.
    if (!seeded || seed != seededWith) {
        gen.seed(seed ^ 0x9e3779b97f4a7c15ull);
        seededWith = seed;
        seeded = true;
    }
    return gen;
}
}  // namespace

int ServiceRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(stream());
}

float ServiceRandom::range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(stream());
}

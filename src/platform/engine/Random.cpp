/*
 * Keeps one static generator behind every draw, so the order of calls decides which value each
 * caller gets. It starts from a fixed seed, so the sequence repeats even when seed() is never
 * called.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {
// splitmix64 seeding into xoshiro256**: same sequence on every platform and standard library.
struct Gen {
    uint64_t s[4];
    uint64_t seedValue = 0;
    void seed(uint64_t v) {
        seedValue = v;
        for (auto& x : s) {
            v += 0x9e3779b97f4a7c15ull;
            uint64_t z = v;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            x = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t r = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return r;
    }
};
Gen& gen() {
    static Gen g = [] {
        Gen x{};
        x.seed(0x5eed);
        return x;
    }();
    return g;
}
}  // namespace

void Random::seed(uint64_t s) {
    gen().seed(s);
}
uint64_t Random::currentSeed() {
    return gen().seedValue;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since INT_MAX minus INT_MIN does not fit in an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // limit is a multiple of span. For span 10, UINT64_MAX ends in 5, so limit ends in 0 and the
    // few draws from there up are repeated.
    uint64_t r;
    do {
        r = gen().next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // The shift leaves 24 bits, as many as a float holds exactly; dividing by 2^24 - 1 makes the
    // largest draw exactly 1.
    return static_cast<float>((gen().next() >> 40) / double((1ull << 24) - 1));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine

#pragma once
// The one seedable generator for every draw in the game, so a run can be replayed (--seed).
#include <cstdint>

namespace engine {

class Random {
  public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float range(float min, float max);
    // Float in [0, 1].
    static float value();
};

}  // namespace engine

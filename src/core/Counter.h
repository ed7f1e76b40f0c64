#pragma once
// Stored counters (the coin balance, win and video counts, videos towards a car) are 32-bit
// store values that only ever grow by additions. Every addition goes through add(), which stops
// at the ends of the range instead of wrapping: a huge balance that wins again stays huge.
#include <cstdint>

class Counter {
  public:
    // value + amount, held to [INT32_MIN, INT32_MAX].
    static std::int32_t add(std::int32_t value, std::int64_t amount);
};

#pragma once
// Stored counters (the coin balance, win and video counts, videos towards a car) are 32-bit
// store values that only ever grow by additions. Additions stop at the ends of the range instead
// of wrapping: a huge balance that wins again stays huge. Stored counters are added to in the
// store itself (engine::SettingsStore::add, held to the same range); add() is the same sum for
// values held in memory.
#include <cstdint>

class Counter {
  public:
    // value + amount, held to [INT32_MIN, INT32_MAX].
    static std::int32_t add(std::int32_t value, std::int64_t amount);
};

#include "core/Counter.h"

#include <limits>

std::int32_t Counter::add(std::int32_t value, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Clamp the amount first so the 64-bit sum itself cannot overflow.
    if (amount > hi - lo) amount = hi - lo;
    if (amount < lo - hi) amount = lo - hi;
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

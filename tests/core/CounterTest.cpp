/*
 * Checks that Counter::add takes a 32-bit value and a 64-bit amount and stops at the nearer end of
 * the 32-bit range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Counter.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The last row shows that the sum is limited, not the amount: cutting the amount to kMax first
// would give kMin + kMax = -1.
TEST(CounterTest, AdditionsStopAtTheEndsOfTheStoredRange) {
    struct Case {
        std::int32_t value;
        std::int64_t amount;
        std::int32_t sum;
    } cases[] = {
        {500, 850, 1350},
        {2147483000, 2550, kMax},  // a tripled reward on a huge balance
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {kMax, -1, kMax - 1},
        {kMin, -1, kMin},
        {-10, 4, -6},
        {0, std::numeric_limits<std::int64_t>::max(), kMax},
        {0, std::numeric_limits<std::int64_t>::min(), kMin},
        {kMin, std::numeric_limits<std::int64_t>::max(), kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Counter::add(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

}  // namespace

// int32 -> double in integer arithmetic, against the host's conversion.

#include "soft_float.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

uint64_t host_bits(int32_t value)
{
    const double d = double(value);
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

void expect_exact(int32_t value)
{
    EXPECT_EQ(double_bits_from_int32(value), host_bits(value)) << value;
    EXPECT_EQ(__floatsidf(value), double(value)) << value;
}

// Zero, the extremes, and every power of two with its neighbours: where the
// leading bit moves and the exponent changes.
TEST(runtime_soft_float, int32_to_double_is_exact_at_every_exponent)
{
    expect_exact(0);
    expect_exact(INT32_MIN);
    expect_exact(INT32_MAX);
    for (int shift = 0; shift < 31; shift++) {
        const int32_t p = int32_t(1) << shift;
        for (int32_t v : {p - 1, p, p + 1}) {
            expect_exact(v);
            expect_exact(-v);
        }
    }
    expect_exact(INT32_MIN + 1);
}

TEST(runtime_soft_float, int32_to_double_is_exact_on_random_values)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 100000; i++) {
        const int32_t v = any(random);
        ASSERT_EQ(double_bits_from_int32(v), host_bits(v)) << v;
    }
}

}  // namespace

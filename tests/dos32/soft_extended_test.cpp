// The integer stand-in for the x87 (platform/dos32/soft_extended.cpp)
// against the host's x87: each step on the 80-bit memory format, and the
// rate the 32-bit benchmark computes from them on a machine without a
// coprocessor, 256 / (elapsed / 1193180) in extended precision, bit for bit.

#include "soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended format");

uint64_t bits_of(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// The rate on the x87: FILD of the count, two FDIVs in extended precision and
// an FSTP to double. The count comes in at run time, so nothing is folded.
uint64_t x87_rate_bits(int64_t elapsed)
{
    return bits_of(static_cast<double>(256.0L / (static_cast<long double>(elapsed) / 1193180.0L)));
}

// The same rate from the integer steps, in the order bench/rate.cpp's
// tick_rate makes the compiler call them (the constants 1193180 and 256 are
// exact in extended precision, as FILD gives them).
uint64_t soft_rate_bits(int64_t elapsed)
{
    uint8_t ticks[10], ticks_per_second[10], seconds[10], frames[10], rate[10];
    soft_extended_from_int64(elapsed, ticks);
    soft_extended_from_int64(1193180, ticks_per_second);
    soft_extended_divide(ticks, ticks_per_second, seconds);
    soft_extended_from_int64(256, frames);
    soft_extended_divide(frames, seconds, rate);
    return soft_double_bits_from_extended(rate);
}

double soft_rate(int64_t elapsed)
{
    const uint64_t bits = soft_rate_bits(elapsed);
    double rate;
    std::memcpy(&rate, &bits, sizeof rate);
    return rate;
}

std::string hex(uint64_t bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, bits);
    return text;
}

// Compares every count, reporting the first few mismatches with both patterns.
void expect_matches_x87(const std::vector<int64_t> &counts)
{
    int failures = 0;
    for (int64_t elapsed : counts) {
        uint64_t expected = x87_rate_bits(elapsed);
        uint64_t actual = soft_rate_bits(elapsed);
        if (actual != expected) {
            ADD_FAILURE() << "elapsed " << elapsed << ": soft " << hex(actual) << ", x87 " << hex(expected);
            if (++failures == 10)
                return;
        }
    }
}

// A fixed-seed generator, so a failure reproduces.
struct split_mix64 {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// The comparison is only meaningful if the host's x87 really rounds to a
// 64-bit significand, to nearest: precision control 11, rounding control 00.
TEST(soft_extended, the_host_x87_rounds_to_nearest_in_extended_precision)
{
    uint16_t control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    EXPECT_EQ((control >> 8) & 3, 3) << "precision control";
    EXPECT_EQ((control >> 10) & 3, 0) << "rounding control";
}

// Values known independently of the x87: exact rates, the zero count and the
// digits the benchmark prints.
TEST(soft_extended, known_rates_are_exact_and_print_as_expected)
{
    const struct {
        int64_t elapsed;
        uint64_t bits;
    } exact[] = {
        {0, 0x7FF0000000000000ull},         // +inf, from 256 / +0
        {1193180, 0x4070000000000000ull},   // 256
        {-1193180, 0xC070000000000000ull},  // -256
        {2386360, 0x4060000000000000ull},   // 128
        {298295, 0x4090000000000000ull},    // 1024
        {4772720, 0x4050000000000000ull},   // 64
    };
    for (const auto &c : exact) {
        EXPECT_EQ(hex(soft_rate_bits(c.elapsed)), hex(c.bits)) << "elapsed " << c.elapsed;
    }

    const struct {
        int64_t elapsed;
        const char *printed;
    } printed[] = {
        {3000000, "101.818027"},
        {100000, "3054.540800"},
        {-3000000, "-101.818027"},
    };
    for (const auto &c : printed) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", soft_rate(c.elapsed));
        EXPECT_STREQ(text, c.printed) << "elapsed " << c.elapsed;
    }
}

// Hand-picked counts at the edges: tiny counts, the timer rate and its
// multiples, powers of two and their neighbours, the edges of exact doubles
// and of int64. Counts 298295 * 2^m + d put the rate a hair off 2^(10-m),
// so for large m the extended result is just below a power of two and the
// rounding to double carries into the next exponent.
TEST(soft_extended, rates_of_edge_counts_match_the_x87)
{
    std::vector<int64_t> counts = {0,       INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1,
                                   3000000, -3000000,  100000,    -100000};
    for (int64_t n = 1; n <= 5000; ++n) {
        counts.push_back(n);
        counts.push_back(-n);
    }
    for (int64_t k = 1; k <= 1000; ++k) {
        for (int64_t d = -2; d <= 2; ++d) {
            counts.push_back(1193180 * k + d);
            counts.push_back(-(1193180 * k + d));
        }
    }
    for (int64_t k = 1; k <= 7730000000000ll; k = k * 3 + 1) {  // far multiples
        counts.push_back(1193180 * k);
    }
    for (int shift = 0; shift < 63; ++shift) {
        int64_t p = int64_t(1) << shift;
        for (int64_t d = -3; d <= 3; ++d) {
            if (p + d > 0) {
                counts.push_back(p + d);
                counts.push_back(-(p + d));
            }
        }
    }
    for (int shift = 0; shift <= 44; ++shift) {
        int64_t base = int64_t(298295) << shift;
        for (int64_t d = -2; d <= 2; ++d) {
            counts.push_back(base + d);
            counts.push_back(-(base + d));
        }
    }
    for (int64_t d = -1000; d <= 1000; ++d) {
        counts.push_back((int64_t(1) << 53) + d);
        counts.push_back(-((int64_t(1) << 53) + d));
        counts.push_back(INT64_MAX - 1000 + (d + 1000) / 2);
        counts.push_back(INT64_MIN + 1000 + (d - 1000) / 2);
    }
    expect_matches_x87(counts);
}

// Random counts: a random bit length from 1 to 63 (so every magnitude is
// equally represented), random bits below the leading one, random sign.
TEST(soft_extended, rates_of_random_counts_match_the_x87)
{
    split_mix64 random{0x5EED0F0B3A7Eull};
    std::vector<int64_t> counts;
    const int count = 3000000;
    counts.reserve(count);
    for (int i = 0; i < count; ++i) {
        uint64_t r = random.next();
        int length = int(r % 63) + 1;
        uint64_t top = uint64_t(1) << (length - 1);
        uint64_t magnitude = top | (random.next() & (top - 1));
        int64_t elapsed = int64_t(magnitude);
        counts.push_back((r >> 32) & 1 ? -elapsed : elapsed);
    }
    expect_matches_x87(counts);
}

// The steps a coprocessor-less runtime performs one by one, on the x87's
// 80-bit memory format: each agrees with the host's FILD, FDIV and FSTP.
TEST(soft_extended, each_step_on_the_memory_format_matches_the_x87)
{
    split_mix64 random{0xF1D1F5ull};
    auto same = [](const uint8_t *a, long double b) { return std::memcmp(a, &b, 10) == 0; };
    for (int i = 0; i < 200000; ++i) {
        const int64_t a = int64_t(random.next()) >> (random.next() % 64);
        const int64_t b = int64_t(random.next()) >> (random.next() % 64);
        uint8_t xa[10], xb[10], quotient[10];
        soft_extended_from_int64(a, xa);
        soft_extended_from_int64(b, xb);
        ASSERT_TRUE(same(xa, static_cast<long double>(a))) << a;
        soft_extended_divide(xa, xb, quotient);
        const long double x87 = static_cast<long double>(a) / static_cast<long double>(b);
        if (b != 0 || a != 0)  // 0/0 is a NaN, which the rate never meets
            ASSERT_TRUE(same(quotient, x87)) << a << " / " << b;
        if (b != 0)
            ASSERT_EQ(soft_double_bits_from_extended(quotient), bits_of(static_cast<double>(x87)))
                << a << " / " << b;
    }
}

}  // namespace

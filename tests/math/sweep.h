// The sweeps of the accuracy tests (accuracy_test.cpp,
// c11_accuracy_test.cpp): seeded random arguments given to the DOS math
// library's host build and to glibc, their worst distance in ulps and
// their errno compared.
#ifndef TESTS_MATH_SWEEP_H
#define TESTS_MATH_SWEEP_H

#include "ieee_format.h"
#include "newlib_functions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>

namespace sweeps {

using Random = std::mt19937_64;
inline constexpr int points = 1 << 18;
inline constexpr int subnormal = 0;  // the biased exponent of the subnormals

template <typename T> T uniform(Random &random, T low, T high)
{
    return std::uniform_real_distribution<T>(low, high)(random);
}

inline int uniform_int(Random &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

inline std::string describe(double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

inline std::string describe(int n) { return std::to_string(n); }
inline std::string describe(long n) { return std::to_string(n); }
inline std::string describe(long double x)
{
    char text[48];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

template <typename... Args> std::string describe_arguments(const std::tuple<Args...> &arguments)
{
    std::string text;
    std::apply([&](const auto &...each) { ((text += (text.empty() ? "" : ", ") + describe(each)), ...); },
               arguments);
    return "(" + text + ")";
}

// "sqrt, positive" or "sqrtf, positive".
template <typename T> std::string label(const char *function, const char *domain)
{
    return std::string(function) + Newlib<T>::suffix + ", " + domain;
}

// `points` arguments from draw, each given to ours and to glibc's: the worst
// distance found must be at most `allowed` ulps and every errno equal.
template <typename Draw, typename Ours, typename Host>
void sweep(const std::string &what, uint64_t allowed, Draw draw, Ours ours, Host host)
{
    Random random(std::hash<std::string>()(what));
    uint64_t worst = 0;
    std::string worst_at;
    int errno_differences = 0;
    std::string errno_at;
    for (int i = 0; i < points; i++) {
        const auto arguments = draw(random);
        newlib_errno = 0;
        const auto result = std::apply(ours, arguments);
        const int our_errno = newlib_errno;
        errno = 0;
        const auto expected = std::apply(host, arguments);
        const int host_errno = errno;
        const uint64_t distance = ulps_between(result, expected);
        if (distance > worst || worst_at.empty()) {
            worst = distance;
            worst_at =
                describe_arguments(arguments) + ": " + describe(result) + ", glibc " + describe(expected);
        }
        if (our_errno != host_errno && errno_differences++ == 0)
            errno_at = describe_arguments(arguments) + ": errno " + std::to_string(our_errno) + ", glibc " +
                std::to_string(host_errno);
    }
    std::printf("%-48s max %" PRIu64 " ulp over %d points\n", what.c_str(), worst, points);
    EXPECT_LE(worst, allowed) << what << ", worst at " << worst_at;
    EXPECT_EQ(errno_differences, 0) << what << ", first at " << errno_at;
}

template <typename T> auto one_of(T x) { return std::make_tuple(x); }
template <typename T> auto two_of(T x, T y) { return std::make_tuple(x, y); }

// glibc's function (the float one for float arguments), as a call the
// compiler cannot evaluate itself.
#define GLIBC(function) [](auto... arguments) { return function(arguments...); }

}  // namespace sweeps

#endif

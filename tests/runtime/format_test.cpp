// Checks the DOS runtime's formatting engine against the host C library's
// snprintf, which is the behaviour the DOS programs are meant to reproduce.

#include "format.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

void append_to_string(void *context, const char *bytes, unsigned length)
{
    static_cast<std::string *>(context)->append(bytes, length);
}

// The engine's output through a sink; its return value must count exactly
// what reached the sink.
__attribute__((format(printf, 1, 2))) std::string engine(const char *format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    int count = format_string(append_to_string, &out, format, args);
    va_end(args);
    EXPECT_EQ(count, static_cast<int>(out.size())) << "format " << format;
    return out;
}

__attribute__((format(printf, 1, 2))) std::string host(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, args);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    va_end(args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

#define EXPECT_LIKE_HOST(...) EXPECT_EQ(engine(__VA_ARGS__), host(__VA_ARGS__)) << "for " #__VA_ARGS__

double from_bits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t to_bits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The tables combine flags that the C standard says are ignored, and feed
// null and malformed directives, on purpose; the compiler's format checks
// would flag each of those.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-overflow"

TEST(runtime_format, integers_match_the_host)
{
    EXPECT_LIKE_HOST("%d|%d|%d|%d|%d", 0, 42, -42, INT_MAX, INT_MIN);
    EXPECT_LIKE_HOST("[%5d] [%-5d] [%05d] [%+d] [% d] [%+ d] [% 05d]", 42, 42, -42, 5, 5, 5, 7);
    EXPECT_LIKE_HOST("[%.3d] [%.0d] [%5.0d] [%+.0d] [% .0d] [%-3.0d]", 7, 0, 0, 0, 0, 0);
    EXPECT_LIKE_HOST("[%08.3d] [%-08d] [%.10d] [%3d]", -5, -5, -123, 123456);
    EXPECT_LIKE_HOST("[%*d] [%*d] [%.*d] [%.*d] [%*.*d]", 6, 42, -6, 42, -1, 0, 4, 9, -7, 3, 1);
    EXPECT_LIKE_HOST("%i %i", -7, 7);
    EXPECT_LIKE_HOST("%u %u %+u % u %5u", 0u, UINT_MAX, 5u, 5u, 17u);
    EXPECT_LIKE_HOST("%x %X %x %#x %#x %#X", 0xdeadbeefu, 0xdeadbeefu, 0u, 0u, 255u, 255u);
    EXPECT_LIKE_HOST("[%#08x] [%#.4x] [%#-8x] [%#5.3x] [%08.3x] [%.0x]", 255u, 255u, 255u, 1u, 1u, 0u);
    EXPECT_LIKE_HOST("%o %#o %#o %#.3o %#.0o %.0o [%#5o] [%#05o]", 8u, 0u, 8u, 8u, 0u, 0u, 8u, 8u);
}

TEST(runtime_format, length_modifiers_truncate_and_widen_as_on_the_host)
{
    EXPECT_LIKE_HOST("%hhd %hhd %hhu %hhx %hhd", 300, -129, -1, 0x1ff, 127);
    EXPECT_LIKE_HOST("%hd %hd %hu %hx", 70000, -32769, 70000, 0x12345);
    EXPECT_LIKE_HOST("%ld %ld %lu %lx", LONG_MIN, LONG_MAX, ULONG_MAX, -1L);
    EXPECT_LIKE_HOST("%lld %lld %llu %llx %llX %llo %#llo", LLONG_MIN, LLONG_MAX, ULLONG_MAX, ULLONG_MAX,
                     0xABCDEF0123456789ull, ULLONG_MAX, 1ull << 63);
    // Values on both sides of where the decimal conversion switches from
    // 16-bit limbs to plain 32-bit division, and groups with inner zeros.
    EXPECT_LIKE_HOST("%llu %llu %llu %llu %llu %llu", 4294967295ull, 4294967296ull, 10000ull << 32,
                     (10000ull << 32) - 1, 10000000000000000000ull, 100000000000000000ull);
    EXPECT_LIKE_HOST("[%+lld] [%-25lld] [%025lld] [%.22lld]", 1ll << 62, -1ll - LLONG_MAX, LLONG_MIN, 99ll);
    EXPECT_LIKE_HOST("%zu %zx %zd %zd", SIZE_MAX, SIZE_MAX, ssize_t(-5), ssize_t(SSIZE_MAX));
    EXPECT_LIKE_HOST("%jd %jd %ju %jx", INTMAX_MIN, INTMAX_MAX, UINTMAX_MAX, UINTMAX_MAX);
    EXPECT_LIKE_HOST("%td %td %tx", ptrdiff_t(-9), PTRDIFF_MIN, ptrdiff_t(-1));
}

TEST(runtime_format, random_64_bit_integers_match_the_host)
{
    // The 64-bit decimal path is long division in 16-bit pieces; values of
    // every bit length check each of its steps.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        unsigned bits = 1 + static_cast<unsigned>(random() % 64);
        unsigned long long value = random() >> (64 - bits);
        long long as_signed = static_cast<long long>(value);
        ASSERT_EQ(engine("%llu %lld %llx %llo", value, as_signed, value, value),
                  host("%llu %lld %llx %llo", value, as_signed, value, value))
            << "value " << value;
    }
}

TEST(runtime_format, chars_strings_pointers_and_percent_match_the_host)
{
    EXPECT_LIKE_HOST("[%c] [%5c] [%-5c] [%05c]", 'A', 'b', 'c', 'd');
    EXPECT_LIKE_HOST("[%c]", 0);  // a NUL byte is output and counted
    EXPECT_LIKE_HOST("[%s] [%10s] [%-10s] [%.3s] [%10.3s] [%.0s] [%.*s] [%s]", "hello", "hello", "hello",
                     "hello", "hello", "hello", 2, "abc", "");
    const std::string long_text(100, 'x');
    EXPECT_LIKE_HOST("[%120s] [%-120s]", long_text.c_str(), long_text.c_str());
    // The precision bounds how far the string is read: this one has no NUL.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_LIKE_HOST("[%.3s] [%.2s]", unterminated, unterminated);
    int local = 0;
    EXPECT_LIKE_HOST("%p [%20p] [%-20p] [%+p] [%.8p] [%020p]", static_cast<void *>(&local),
                     reinterpret_cast<void *>(0x1234), reinterpret_cast<void *>(0x1234),
                     reinterpret_cast<void *>(0x1234), reinterpret_cast<void *>(0x1234),
                     reinterpret_cast<void *>(0x1234));
    EXPECT_LIKE_HOST("100%% [%s] %d%%", "a", 5);
    EXPECT_LIKE_HOST("x=%d y=%*s z=%.*f w=%c", 1, 4, "ab", 2, 3.14159, 'q');
}

// Null arguments and malformed directives, where glibc's output is the model
// but the C standard gives no behaviour to compare against.
TEST(runtime_format, null_arguments_and_odd_directives_print_as_glibc_prints_them)
{
    const char *null_text = nullptr;
    void *null_pointer = nullptr;
    EXPECT_EQ(engine("%s|%.3s|%.6s|%10s", null_text, null_text, null_text, null_text),
              "(null)||(null)|    (null)");
    EXPECT_EQ(engine("%p|%10p|%-7p|", null_pointer, null_pointer, null_pointer), "(nil)|     (nil)|(nil)  |");
    EXPECT_EQ(engine("%5%|%-5%|%05%"), "%|%|%");
    EXPECT_EQ(engine("%k|%5k|%Lq"), "%k|%5k|%Lq");
    EXPECT_EQ(engine("abc%"), "abc%");
    EXPECT_EQ(engine("abc%-08"), "abc%-08");
}

__attribute__((format(printf, 3, 4))) int engine_to_buffer(char *buffer, unsigned size, const char *format,
                                                           ...)
{
    va_list args;
    va_start(args, format);
    int length = format_to_buffer(buffer, size, format, args);
    va_end(args);
    return length;
}

TEST(runtime_format, to_buffer_truncates_terminates_and_reports_the_full_length)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(engine_to_buffer(buffer, 0, "%d", 12345), 5);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(engine_to_buffer(nullptr, 0, "%s", "abc"), 3);
    EXPECT_EQ(engine_to_buffer(buffer, 1, "%d", 12345), 5);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(engine_to_buffer(buffer, 4, "%d", 12345), 5);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(buffer[4], '#');
    EXPECT_EQ(engine_to_buffer(buffer, 8, "%.2f", 2.5), 4);
    EXPECT_STREQ(buffer, "2.50");
}

// What %n stores, by length modifier, filled before each run so that a
// store of the wrong width shows in the bytes beside it.
struct count_stores {
    signed char hh;
    short h;
    int plain;
    long l;
    long long ll;
    intmax_t j;
    ssize_t z;
    ptrdiff_t t;
};

__attribute__((format(printf, 4, 0))) int stores_through(int (*print)(char *, unsigned, const char *,
                                                                      va_list),
                                                         char *buffer, unsigned size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int length = print(buffer, size, format, args);
    va_end(args);
    return length;
}

int host_vsnprintf(char *buffer, unsigned size, const char *format, va_list args)
{
    return vsnprintf(buffer, size, format, args);
}

TEST(runtime_format, n_stores_the_count_so_far_at_every_length_and_takes_its_argument)
{
    // Sizes below the output's length truncate it: %n still counts what
    // would have been written, as glibc does.
    const char *format = "ab%hhn%5d%hn|%s%n%-4c%ln%lld%lln%jn%x%zn%tn%% %.1f%n!";
    for (unsigned size : {0u, 1u, 5u, 12u, 64u}) {
        count_stores ours, theirs;
        std::memset(&ours, 0x5A, sizeof ours);
        std::memset(&theirs, 0x5A, sizeof theirs);
        char our_text[64], their_text[64];
        std::memset(our_text, '#', sizeof our_text);
        std::memset(their_text, '#', sizeof their_text);
        int our_length = stores_through(format_to_buffer, our_text, size, format, &ours.hh, 42, &ours.h,
                                        "xyz", &ours.plain, 'q', &ours.l, -1234567890123ll, &ours.ll, &ours.j,
                                        0xbeefu, &ours.z, &ours.t, 2.25, &ours.plain);
        int their_length = stores_through(host_vsnprintf, their_text, size, format, &theirs.hh, 42, &theirs.h,
                                          "xyz", &theirs.plain, 'q', &theirs.l, -1234567890123ll, &theirs.ll,
                                          &theirs.j, 0xbeefu, &theirs.z, &theirs.t, 2.25, &theirs.plain);
        EXPECT_EQ(our_length, their_length) << "size " << size;
        EXPECT_EQ(std::string(our_text, sizeof our_text), std::string(their_text, sizeof their_text))
            << "size " << size;
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << "size " << size;
        EXPECT_EQ(ours.hh, 2);
        EXPECT_EQ(ours.h, 7);
        EXPECT_EQ(ours.plain, our_length - 1);
        EXPECT_EQ(ours.t, ours.z);
    }
    // Through a sink too, with the count past 127 wrapping in a char.
    signed char wrapped = 0;
    int total = 0;
    EXPECT_EQ(engine("%300d%hhn%n|%d", 7, &wrapped, &total, 9), host("%300d|%d", 7, 9));
    EXPECT_EQ(wrapped, static_cast<signed char>(300));
    EXPECT_EQ(total, 300);
}

TEST(runtime_format, double_rounding_and_carries_match_the_host)
{
    EXPECT_LIKE_HOST("%f %f %f", 0.0078125, 0.0234375, -0.0078125);
    EXPECT_LIKE_HOST("%.0f %.0f %.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, -0.5, -2.5, 3.5);
    EXPECT_LIKE_HOST("%.2f %.2f %.2f %.1f %.1f", 0.125, 0.375, 2.675, 0.25, 0.05);
    EXPECT_LIKE_HOST("%f %f %f %f", 1e-7, 5e-7, 4.9999999999999998e-7, 5e-10);
    // Carries through runs of nines, into the integer part and past it.
    EXPECT_LIKE_HOST("%f %f %.3f %.0f %.0f %.0f %.1f", 0.9999995, 9.9999996, 999.9996, 9.5, 99.5, 0.6, 0.96);
    EXPECT_LIKE_HOST("%f %.0f %.3f %f", -0.0, -0.0, 0.0, -1e-9);
    EXPECT_LIKE_HOST("%f", DBL_MAX);
    EXPECT_LIKE_HOST("%.0f %.400f", -DBL_MAX, DBL_MIN);
    EXPECT_LIKE_HOST("%.1074f %.1073f %.1100f %.323f %.324f", DBL_TRUE_MIN, DBL_TRUE_MIN, DBL_TRUE_MIN,
                     DBL_TRUE_MIN, DBL_TRUE_MIN);
    // The longest run of significant decimals a double has.
    const double longest = from_bits(0x000FFFFFFFFFFFFFull) + DBL_MIN;
    EXPECT_LIKE_HOST("%.1074f %.1073f %.1000f %.1100f", longest, longest, longest, longest);
    EXPECT_LIKE_HOST("%.1074f", -from_bits(0x000FFFFFFFFFFFFFull));
}

TEST(runtime_format, double_precisions_match_the_host)
{
    const double values[] = {0.1,    1.0 / 3, 2.0 / 3,  123456.789,           1e-5, 1e22, 5e-324, 0.5, 1e300,
                             -2.675, 99.995,  0.000999, 1234567890123456789.0};
    for (double value : values) {
        for (int precision : {0, 1, 2, 10, 17}) {
            EXPECT_EQ(engine("%.*f", precision, value), host("%.*f", precision, value))
                << "value " << value << " precision " << precision;
        }
    }
}

TEST(runtime_format, double_widths_and_flags_match_the_host)
{
    EXPECT_LIKE_HOST("[%010.3f] [%010.3f] [%-12f] [%+f] [% f] [% +f]", 3.14159, -3.14159, 1.5, 1.5, 1.5, 1.5);
    EXPECT_LIKE_HOST("[%#.0f] [%#.0f] [%#f] [%+010.2f] [%-+10.1f] [%0-8.2f]", 3.0, 0.0, 1.0, -1.5, 2.25, 2.5);
    EXPECT_LIKE_HOST("[%*.*f] [%*.*f] [%.*f] [%5.1f] [%F] [%400.2f]", 12, 3, 2.5, -12, 3, 2.5, -1, 2.5,
                     123456.25, 1.5, 7.0);
    EXPECT_LIKE_HOST("[%f] [%f] [%F] [%F]", INFINITY, -INFINITY, INFINITY, -INFINITY);
    const double quiet_nan = from_bits(0x7FF8000000000000ull);
    const double negative_nan = from_bits(0xFFF8000000000000ull);
    const double payload_nan = from_bits(0x7FF0000000000001ull);
    EXPECT_LIKE_HOST("[%f] [%f] [%F] [%F] [%f]", quiet_nan, negative_nan, quiet_nan, negative_nan,
                     payload_nan);
    // Zero padding never applies to inf and nan; signs and spaces do.
    EXPECT_LIKE_HOST("[%010f] [%-10f] [%+f] [% f] [%+F] [%08.3f] [%#f] [%-+6f]", INFINITY, -INFINITY,
                     INFINITY, quiet_nan, negative_nan, quiet_nan, INFINITY, quiet_nan);
}

// Every directive of the list with every value of the list: flags, widths
// and precisions of %e %E %g %G %a %A, on zeros, ties, carries into a new
// power of ten, the edges of %g's styles, the range's ends and the special
// values.
TEST(runtime_format, exponent_general_and_hex_directives_match_the_host)
{
    const char *const directives[] = {
        "%e",         "%E",         "%.0e",       "%#.0e",      "%.1e",       "%.3e",    "%.17e",
        "%.40e",      "%+e",        "% e",        "%+ e",       "[%-16e]",    "[%016e]", "[%+016.3e]",
        "[%-+14.2E]", "[%0-14.2e]", "[% 014.1e]", "%#e",        "[%4e]",      "%g",      "%G",
        "%.0g",       "%#.0g",      "%.1g",       "%.2g",       "%.3g",       "%#.3g",   "%.17g",
        "%.40g",      "%#g",        "%+g",        "% g",        "[% 012g]",   "[%-12g]", "[%012.4G]",
        "[%#012.3g]", "[%-#12.1g]", "[%3g]",      "%a",         "%A",         "%.0a",    "%#.0a",
        "%.1a",       "%.3A",       "%.12a",      "%.13a",      "%.20a",      "%+a",     "% a",
        "%#a",        "[%020a]",    "[%-20a]",    "[%+015.2A]", "[% 020.0a]", "[%5a]",
    };
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.5,
        1.5,
        2.5,
        9.5,
        0.1,
        1.0 / 3,
        -2.0 / 3,
        123456.789,
        1e-5,
        1e-4,
        9.9999e-5,
        0.00099995,
        999999.5,
        999999.4,
        9.9999995,
        99.95,
        0.09995,
        125.0,
        1e15,
        1e16,
        1e17,
        123456789012345678.0,
        1e100,
        -1e-100,
        1e300,
        DBL_MAX,
        -DBL_MAX,
        DBL_MIN,
        DBL_TRUE_MIN,
        from_bits(0x000FFFFFFFFFFFFFull),
        from_bits(0x0008000000000000ull),
        from_bits(0x3FF0000000000001ull),
        from_bits(0x3FF8000000000000ull),
        from_bits(0x3FFFFFFFFFFFFFFFull),
        from_bits(0x3FF0800000000000ull),
        from_bits(0x3FF1800000000000ull),
        0x1.fffffffp0,
        0x1.0000008p0,
        INFINITY,
        -INFINITY,
        from_bits(0x7FF8000000000000ull),
        from_bits(0xFFF8000000000000ull),
        from_bits(0x7FF0000000000001ull),
    };
    char expected[256];
    char actual[256];
    for (const char *directive : directives) {
        for (double value : values) {
            int expected_length = snprintf(expected, sizeof expected, directive, value);
            int actual_length = engine_to_buffer(actual, sizeof actual, directive, value);
            EXPECT_EQ(actual_length, expected_length) << directive << " of " << expected;
            EXPECT_STREQ(actual, expected) << directive << " of bits 0x" << std::hex << to_bits(value);
        }
    }
}

TEST(runtime_format, exponent_general_and_hex_widths_and_precisions_as_arguments_match_the_host)
{
    EXPECT_LIKE_HOST("[%*.*e] [%*.*e] [%.*e] [%*e]", 14, 2, 2.5, -14, 2, 2.5, -1, 2.5, 3, 1e10);
    EXPECT_LIKE_HOST("[%*.*g] [%*.*G] [%.*g] [%.*g]", 10, 3, 1e-5, -10, 3, 1e-5, -1, 1e-5, 0, 0.5);
    EXPECT_LIKE_HOST("[%*.*a] [%*.*A] [%.*a] [%.*a]", 20, 3, 1.0 / 3, -20, 3, 1.0 / 3, -1, 0.1, 0, 1.5);
    // Conversions mixed in one format keep their arguments apart.
    EXPECT_LIKE_HOST("%d %e %s %g %c %a %f %x", 7, 1e-7, "s", 1e-7, 'c', 1e-7, 1e-7, 255u);
}

#pragma GCC diagnostic pop

// Compares "%.*f" (or another conversion given with its precision as
// "%.*e") between the engine and the host for many values, keeping the
// first few mismatches for the failure message.
class float_sweep {
public:
    explicit float_sweep(const char *format = "%.*f")
        : format_(format)
    { }

    ~float_sweep()
    {
        std::string report;
        for (const std::string &failure : failures_)
            report += failure + "\n";
        EXPECT_EQ(failed_, 0u) << "mismatches out of " << checked_ << ":\n" << report;
        std::printf("[ sweep    ] %u doubles compared\n", checked_);
    }

    void check(double value, int precision)
    {
        ++checked_;
        int expected_length = snprintf(expected_, sizeof expected_, format_, precision, value);
        int actual_length = engine_to_buffer(actual_, sizeof actual_, format_, precision, value);
        if (expected_length == actual_length && std::strcmp(expected_, actual_) == 0)
            return;
        if (++failed_ <= 10) {
            char bits[40];
            snprintf(bits, sizeof bits, "0x%016llx", static_cast<unsigned long long>(to_bits(value)));
            failures_.push_back(std::string(bits) + " " + format_ + " precision " +
                                std::to_string(precision) + ": host \"" + expected_ + "\" engine \"" +
                                actual_ + "\"");
        }
    }

    // Each value at the given precision and at one drawn from 0..20.
    void check_with(double value, int precision, std::mt19937_64 &random)
    {
        check(value, precision);
        check(value, static_cast<int>(random() % 21));
    }

private:
    const char *format_;
    unsigned checked_ = 0;
    unsigned failed_ = 0;
    std::vector<std::string> failures_;
    char expected_[2048];
    char actual_[2048];
};

// A random odd integer of 1 to 53 bits, as a double.
double random_odd_mantissa(std::mt19937_64 &random)
{
    unsigned bits = 1 + static_cast<unsigned>(random() % 53);
    return static_cast<double>((random() >> (64 - bits)) | 1);
}

TEST(runtime_format, doubles_at_exact_decimal_ties_and_beside_them_match_the_host)
{
    // j / 2^(p+1) with j odd is exactly halfway between two p-decimal numbers.
    std::mt19937_64 random(1);
    float_sweep sweep;
    for (int i = 0; i < 100000; ++i) {
        int precision;
        switch (i % 8) {
        case 0:
        case 1:
        case 2: precision = 6; break;
        case 3: precision = 0; break;
        case 7: precision = static_cast<int>(random() % 1074); break;
        default: precision = static_cast<int>(random() % 26); break;
        }
        double tie = std::ldexp(random_odd_mantissa(random), -(precision + 1));
        if (random() & 1)
            tie = -tie;
        sweep.check(tie, precision);
        sweep.check(std::nextafter(tie, INFINITY), precision);
        sweep.check(std::nextafter(tie, -INFINITY), precision);
    }
}

TEST(runtime_format, powers_of_two_and_ten_and_their_neighbours_match_the_host)
{
    float_sweep sweep;
    auto check_around = [&sweep](double center, int exact_decimals) {
        double value = std::nextafter(std::nextafter(center, 0), 0);
        for (int step = 0; step < 5; ++step) {
            for (int precision : {0, 1, 6, 17, 30})
                sweep.check(value, precision);
            value = std::nextafter(value, INFINITY);
        }
        if (exact_decimals > 0) {
            // All of the expansion, and all but its last digit (a 5: a tie).
            sweep.check(center, exact_decimals);
            sweep.check(center, exact_decimals - 1);
        }
    };
    for (int exponent = -1074; exponent <= 1023; ++exponent)
        check_around(std::ldexp(1.0, exponent), -exponent);
    for (int exponent = -323; exponent <= 308; ++exponent) {
        char text[16];
        snprintf(text, sizeof text, "1e%d", exponent);
        check_around(std::strtod(text, nullptr), 0);
    }
    for (double edge :
         {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 18446744073709551616.0, 9223372036854775808.0, 4294967296.0})
        check_around(edge, 0);
}

TEST(runtime_format, huge_tiny_and_subnormal_doubles_match_the_host)
{
    std::mt19937_64 random(2);
    float_sweep sweep;
    const uint64_t mantissa_mask = (1ull << 52) - 1;
    for (int i = 0; i < 60000; ++i) {
        // At least 2^53: integer digits only, up to DBL_MAX.
        uint64_t exponent = 1075 + random() % (2047 - 1075);
        double huge = from_bits(exponent << 52 | (random() & mantissa_mask));
        sweep.check_with(random() & 1 ? huge : -huge, 6, random);
    }
    for (int i = 0; i < 60000; ++i) {
        // Below 2^-30, where "%f" is all zeros unless the precision reaches
        // the first significant digits.
        uint64_t exponent = 1 + random() % (1023 - 30);
        double tiny = from_bits(exponent << 52 | (random() & mantissa_mask));
        int precision = i % 4 == 0 ? 6
            : i % 4 == 1           ? static_cast<int>(random() % 41)
                                   : static_cast<int>(random() % 1100);
        sweep.check(tiny, precision);
    }
    for (int i = 0; i < 40000; ++i) {
        unsigned bits = 1 + static_cast<unsigned>(random() % 52);
        double subnormal = from_bits(random() >> (64 - bits));
        int precision = i % 4 == 0 ? 6 : i % 4 == 1 ? 1074 : 300 + static_cast<int>(random() % 800);
        sweep.check(random() & 1 ? subnormal : -subnormal, precision);
    }
}

TEST(runtime_format, random_double_bit_patterns_match_the_host)
{
    std::mt19937_64 random(3);
    float_sweep sweep;
    for (int i = 0; i < 150000; ++i)
        sweep.check_with(from_bits(random()), 6, random);
}

TEST(runtime_format, doubles_in_typical_ranges_match_the_host)
{
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    float_sweep sweep;
    for (int i = 0; i < 30000; ++i) {
        sweep.check_with(unit(random), 6, random);
        sweep.check_with(unit(random) * 2000 - 1000, 6, random);
        sweep.check_with(unit(random) * 2e6 - 1e6, 6, random);
        sweep.check_with(std::pow(10.0, unit(random) * 34 - 12), 6, random);
    }
    for (int i = 0; i < 40000; ++i) {
        // Short decimals like 2.675, printed at, around and below their
        // length: the nearest double sits just above or below the tie.
        int decimals = 1 + static_cast<int>(random() % 6);
        double value = static_cast<double>(random() % 10000000) / std::pow(10.0, decimals);
        sweep.check(value, decimals - 1);
        sweep.check(value, decimals);
        sweep.check(value, 6);
    }
    for (int exponent = -20; exponent <= 22; ++exponent) {
        // Just below a power of ten the digits are nines that carry.
        double below = std::nextafter(std::pow(10.0, exponent), 0);
        for (int precision = 0; precision <= 40; ++precision)
            sweep.check(below, precision);
    }
}

TEST(runtime_format, integers_and_halves_near_2_to_53_match_the_host)
{
    std::mt19937_64 random(5);
    float_sweep sweep;
    const double two_53 = 9007199254740992.0;
    for (int k = -40000; k <= 40000; ++k) {
        sweep.check(two_53 + k, k & 1 ? 0 : 6);
        // Halves and quarters are exact ties at precisions 0 and 1.
        sweep.check(two_53 / 2 - k - 0.5, 0);
        if (k % 2 == 0)
            sweep.check(two_53 / 4 + k + 0.25, 1);
    }
    for (int i = 0; i < 20000; ++i) {
        double value = static_cast<double>(random() >> 11);
        sweep.check_with(value, 6, random);
    }
}

// The conversions other than %f, each in its own sweep.
struct other_sweeps {
    float_sweep e{"%.*e"};
    float_sweep upper_e{"%.*E"};
    float_sweep g{"%.*g"};
    float_sweep upper_g{"%.*G"};
    float_sweep alt_g{"%#.*g"};
    float_sweep a{"%.*a"};
    float_sweep upper_a{"%.*A"};

    // Default precision (a negative one) and the given one, in each.
    void check(double value, int precision)
    {
        for (float_sweep *sweep : {&e, &upper_e, &g, &upper_g, &alt_g, &a, &upper_a}) {
            sweep->check(value, -1);
            sweep->check(value, precision);
        }
    }
};

TEST(runtime_format, exponent_general_and_hex_of_random_bit_patterns_match_the_host)
{
    std::mt19937_64 random(6);
    other_sweeps sweeps;
    for (int i = 0; i < 40000; ++i) {
        int precision = i % 16 == 0 ? 40 : static_cast<int>(random() % 21);
        sweeps.check(from_bits(random()), precision);
    }
    for (int i = 0; i < 5000; ++i) {
        // Subnormals, and long expansions printed in full or nearly.
        unsigned bits = 1 + static_cast<unsigned>(random() % 52);
        double subnormal = from_bits(random() >> (64 - bits));
        sweeps.e.check(subnormal, static_cast<int>(random() % 800));
        sweeps.g.check(subnormal, static_cast<int>(random() % 800));
        sweeps.a.check(subnormal, static_cast<int>(random() % 21));
    }
}

TEST(runtime_format, general_style_switches_where_the_host_switches)
{
    // %g picks its style from the exponent after rounding: around each power
    // of ten, and around 0.99..95 times it, where rounding reaches it.
    other_sweeps sweeps;
    for (int exponent = -323; exponent <= 308; ++exponent) {
        char text[48];
        snprintf(text, sizeof text, "1e%d", exponent);
        double value = std::nextafter(std::nextafter(std::strtod(text, nullptr), 0), 0);
        for (int step = 0; step < 5; ++step) {
            for (int precision : {0, 1, 2, 6, 16, 17})
                sweeps.check(value, precision);
            value = std::nextafter(value, INFINITY);
        }
        for (int precision = 1; precision <= 17; ++precision) {
            snprintf(text, sizeof text, "0.%.*s5e%d", precision, "99999999999999999", exponent);
            double halfway = std::strtod(text, nullptr);
            for (double near : {std::nextafter(halfway, 0), halfway, std::nextafter(halfway, INFINITY)}) {
                sweeps.g.check(near, precision);
                sweeps.alt_g.check(near, precision);
                sweeps.e.check(near, precision - 1);
            }
        }
    }
}

TEST(runtime_format, exponent_and_general_at_exact_ties_match_the_host)
{
    // Cut just before the last digit of the exact expansion, a 5 for every
    // non-integer double and for integers ending in 5, the conversion is an
    // exact tie; one digit earlier the 5 only breaks it.
    std::mt19937_64 random(7);
    float_sweep e("%.*e");
    float_sweep g("%.*g");
    char exact[1200];
    for (int i = 0; i < 20000; ++i) {
        double value = i % 2 == 0 ? std::ldexp(random_odd_mantissa(random), -static_cast<int>(random() % 80))
                                  : static_cast<double>((random() >> 14) * 10 + 5);
        int length = snprintf(exact, sizeof exact, "%.1100e", value);
        int digits = static_cast<int>(std::strchr(exact, 'e') - exact) - 1;  // without the point
        while (exact[digits] == '0')
            --digits;
        if (digits < 2)
            continue;
        ASSERT_LT(length, static_cast<int>(sizeof exact));
        for (int cut = 1; cut <= 2 && digits - cut >= 1; ++cut) {
            e.check(value, digits - 1 - cut);
            g.check(value, digits - cut);
        }
    }
}

}  // namespace

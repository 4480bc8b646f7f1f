// The DOS runtime's strtod, strtof, strtold, their wide forms and the
// strtol family against glibc's, over seeded random text: exact decimal
// midpoints between neighbouring values and the strings just off them,
// subnormals, the overflow boundary, mantissas of hundreds of digits,
// huge exponents both ways, hexadecimal numbers, and garbage.  Every case
// compares the value's bits, errno and where the number ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

extern "C" {
// Gives the same text to the runtime's number conversions, linked under runtime_ names, and to
// glibc's, and takes glibc's answer as the right one. text_maker draws strings from a seeded
// generator, and same() runs both functions on one string and compares the value's bits, errno and
// the end. The runtime has an errno of its own here, so both must be cleared before a pair of
// calls and compared after it. Separate tests cover midpoints of extended values, the wide forms
// and the integers, each with its own generator.
extern int runtime_errno;
double runtime_strtod(const char *, char **) noexcept;
float runtime_strtof(const char *, char **) noexcept;
long double runtime_strtold(const char *, char **) noexcept;
long runtime_strtol(const char *, char **, int) noexcept;
unsigned long runtime_strtoul(const char *, char **, int) noexcept;
long long runtime_strtoll(const char *, char **, int) noexcept;
unsigned long long runtime_strtoull(const char *, char **, int) noexcept;
double runtime_wcstod(const wchar_t *, wchar_t **) noexcept;
long runtime_wcstol(const wchar_t *, wchar_t **, int) noexcept;
}

namespace {

// The numbers' text: random pieces that reach every path.
class text_maker {
public:
    // The strings all come from this one generator, so a draw added or removed anywhere changes
    // all the text after it.
    explicit text_maker(uint64_t seed)
        : random_(seed)
    { }

    std::string next()
    {
        // Thirteen kinds, equally likely. Most values that lie on or near a rounding boundary go
        // through around(), which leaves them exact or moves them slightly to either side, where a
        // rounding mistake would show.
        switch (below(13)) {
        case 0: return printed(random_double(), below(20) + 1);
        case 1: return around(midpoint_double());
        case 2: return around(midpoint_float());
        case 3: return around(printed(subnormal_double(), below(30) + 1));
        case 4: return around(midpoint_near_limits());
        case 5: return long_mantissa();
        case 6: return huge_exponent();
        case 7: return hexadecimal();
        case 8: return garbage();
        case 9: return around(printed(random_long_double(), below(25) + 1));
        case 10: return leading_zeros();
        case 11: return around(short_decimal());
        default: return special();
        }
    }

    // Gives 0 to n - 1. n must not be 0, so callers that pass a length make sure it is at least 1.
    unsigned below(unsigned n) { return unsigned(random_() % n); }

private:
    std::mt19937_64 random_;

    double random_double()
    {
        // Random bits rather than a random value: every exponent is equally likely, so very large
        // and very small numbers come up as often as ordinary ones. Infinities and NaNs have no
        // decimal digits to print and become 1.5.
        uint64_t bits = random_();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return std::isfinite(x) ? x : 1.5;
    }
    double subnormal_double()
    {
        // Between 1 and 52 low bits are kept and the exponent field stays zero, which makes a
        // subnormal, or now and then zero, with anything from one significant bit to all of them.
        uint64_t bits = random_() & ((uint64_t(1) << (below(52) + 1)) - 1);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
    long double random_long_double()
    {
        // A fraction of at most 1 times 2 to the power of -16400 to 16299: well into the extended
        // subnormals, which begin below 2^-16382, and still short of the overflow at 2^16384.
        long double x = std::ldexp(static_cast<long double>(random_()) / 18446744073709551616.0L,
                                   int(below(32700)) - 16400);
        return below(2) ? -x : x;
    }
    static std::string printed(long double x, unsigned digits)
    {
        // A double or a float passes through the long double unchanged, so the digits are those of
        // the value itself. The count is of digits after the point; the buffer has ample room for
        // the 800 that are the most asked for.
        char text[16500];
        std::snprintf(text, sizeof text, "%.*Le", int(digits), x);
        return text;
    }
    // The exact decimal of the midpoint between x and the next double
    // (exact in a long double).
    std::string midpoint_double()
    {
        // Made positive, so that the next double upwards is also the next one away from zero.
        const double x = std::fabs(random_double());
        const double up = std::nextafter(x, INFINITY);
        // The largest double has no finite neighbour above, and a midpoint with infinity would
        // print as "inf".
        if (!std::isfinite(up))
            return "1.7976931348623158e308";
        // The sum of two neighbouring doubles needs at most 54 bits and the extended format has
        // 64, so nothing is rounded. 800 digits hold the whole expansion, and the text is an exact
        // tie.
        return printed((static_cast<long double>(x) + up) / 2, 800);
    }
    std::string midpoint_float()
    {
        // The mask clears the sign and the lowest bit of the exponent. The exponent can then never
        // be all ones, so x is neither an infinity nor a NaN.
        uint32_t bits = uint32_t(random_()) & 0x7f7fffff;
        float x;
        std::memcpy(&x, &bits, sizeof x);
        return printed((static_cast<double>(x) + std::nextafter(x, INFINITY)) / 2, 120);
    }
    std::string midpoint_near_limits()
    {
        static const double edges[] = {DBL_MAX, DBL_MIN, 4.9406564584124654e-324, FLT_MAX, FLT_MIN, 1.0, 0.1};
        double x = edges[below(7)];
        // Up to three steps, each of them up or down, so both sides of a limit are reached and not
        // just the limit itself.
        for (unsigned steps = below(4); steps > 0; steps--)
            x = std::nextafter(x, below(2) ? 0.0 : INFINITY);
        const double up = std::nextafter(x, INFINITY);
        // Above the largest double there is no neighbour, so half the gap below it is added
        // instead. That gives the point where rounding turns from DBL_MAX to infinity. If a step
        // already went to infinity, the text is simply "inf".
        long double mid = std::isfinite(up)
            ? (static_cast<long double>(x) + up) / 2
            : static_cast<long double>(x) + (x - std::nextafter(x, 0.0)) / 2.0L;
        return printed(mid, below(2) ? 800 : below(25) + 1);
    }
    // A midpoint's digits, cut short, or with a last digit moved.
    std::string around(std::string text)
    {
        // Text without an exponent is returned as it is. That covers "inf" and the short decimals
        // that have none.
        const size_t e = text.find('e');
        if (e == std::string::npos)
            return text;
        std::string mantissa = text.substr(0, e), exponent = text.substr(e);
        switch (below(4)) {
        case 0: break;
        // Lowers the last digit that isn't zero, which puts the text just under the tie: "1.25"
        // becomes "1.24". The digit is at least 1, so it can't fall below "0", and the first
        // characters, with the sign and the point, are left alone.
        case 1: {
            size_t end = mantissa.find_last_not_of('0');
            if (end != std::string::npos && end > 2 && mantissa[end] != '.')
                mantissa[end] = char(mantissa[end] - 1);
            break;
        }
        // Zeros and then a 1 put it barely above the tie: "1.25" may become "1.250001". A
        // conversion that stops reading digits too early would take it for the tie and could round
        // the wrong way.
        case 2: mantissa += std::string(below(40), '0') + "1"; break;
        default:
            // Cuts off up to all but one character, but leaves at least 2. The mantissas passed
            // here have 2 or more, so resize never has to pad with NULs.
            mantissa.resize(std::max<size_t>(2, mantissa.size() - below(unsigned(mantissa.size()))));
            break;
        }
        return mantissa + exponent;
    }
    std::string digits(unsigned count)
    {
        std::string s;
        for (unsigned i = 0; i < count; i++)
            s += char('0' + below(10));
        return s;
    }
    std::string long_mantissa()
    {
        std::string s = digits(below(1200) + 1);
        s.insert(below(unsigned(s.size()) + 1), ".");
        // Half the length is taken off the exponent to make up for the digits before the point.
        // With 1001 characters it runs from -850 to -151; with the point in the middle the value
        // is then between about 1e-350 and 1e349, so it crosses both ends of a double's range.
        return s + "e" + std::to_string(int(below(700)) - 350 - int(s.size()) / 2);
    }
    std::string huge_exponent()
    {
        // The first two don't fit a signed 64-bit integer, so the exponent has to be limited while
        // it is read. Others lie around the ends of the extended format, of double (308, -324) and
        // of float (38, -46).
        static const char *const exponents[] = {"e99999999999999999999",
                                                "e-99999999999999999999",
                                                "e400",
                                                "e-400",
                                                "e5000",
                                                "e-5000",
                                                "e4932",
                                                "e-4951",
                                                "e-4950",
                                                "e308",
                                                "e-324",
                                                "e38",
                                                "e-46"};
        return std::string(below(2) ? "" : "-") + digits(below(5) + 1) + "." + digits(below(5)) +
            exponents[below(13)];
    }
    std::string hexadecimal()
    {
        static const char hex[] = "0123456789abcdefABCDEF";
        std::string s = below(2) ? "0x" : "-0X";
        // The count may be 0, so a prefix with no digit behind it comes up too; the number then
        // ends after the "0".
        for (unsigned i = below(30); i > 0; i--)
            s += hex[below(22)];
        if (below(2))
            s += "." + std::string(1, hex[below(22)]) + std::string(below(3), '0');
        static const char *const exponents[] = {"",      "p0",    "p-1074",  "p-1075",      "p1023",
                                                "p1024", "p-149", "p-16445", "p16383",      "p-20000",
                                                "P+5",   "p",     "p-",      "p99999999999"};
        // The number added joins whatever comes before it. After "p" it makes a valid exponent
        // such as p5, "p-149" and 30 make p-14930, and after the empty entry the digits extend the
        // mantissa.
        return s + exponents[below(14)] + std::to_string(below(100));
    }
    // What people write: up to 19 digits, the point anywhere, perhaps a
    // small exponent (the quotient by a power of 5 that fits a word).
    std::string short_decimal()
    {
        // Nineteen digits are the most that fit an unsigned 64-bit integer whatever they are:
        // 10^19 - 1 is below 2^64, while twenty may not be.
        std::string d = digits(below(19) + 1);
        d.insert(below(unsigned(d.size()) + 1), ".");
        if (below(2))
            d += "e" + std::to_string(int(below(30)) - 20);
        return d;
    }
    std::string leading_zeros()
    {
        // Leading zeros must not count as significant digits, yet those after the point still
        // lower the value. With 300 of them, then a 5 and e301, the number is 5.
        return std::string(below(300), '0') + "." + std::string(below(400), '0') + digits(below(30) + 1) +
            "e" + std::to_string(int(below(800)) - 100);
    }
    std::string garbage()
    {
        static const char pieces[] = " \t\n+-.eEpPxX0123456789aAfFinINtyY()_z";
        std::string s;
        // Up to nine pieces, or none: the empty string is tried too. The count below leaves out
        // the array's closing NUL.
        for (unsigned n = below(10); n > 0; n--)
            s += pieces[below(sizeof pieces - 1)];
        return s;
    }
    std::string special()
    {
        // Fixed texts for rules that random ones seldom hit: words cut short, NaN payloads, and
        // exponents without digits, where the number ends before the "e". The two near 2.47e-324
        // lie on either side of half the smallest subnormal, so one becomes 0 and the other
        // 4.94e-324.
        static const char *const texts[] = {"inf",
                                            "-INF",
                                            "infinity",
                                            "InFiNiTyX",
                                            "infinit",
                                            "nan",
                                            "-NaN",
                                            "nan(123)",
                                            "nan(0x7f)",
                                            "nan(abc_9)",
                                            "nan(",
                                            "nan(1 2)",
                                            "nan()",
                                            "  \t+1.5x",
                                            "1e",
                                            "1e+",
                                            "0x",
                                            "0x.p1",
                                            ".",
                                            "-",
                                            "+.e5",
                                            ".5",
                                            "5.",
                                            "0x1.8p3",
                                            "0x.8",
                                            "-0",
                                            "0e99999",
                                            "1e-400",
                                            "2.4703282292062327e-324",
                                            "2.4703282292062328e-324",
                                            "1.7976931348623157e308x",
                                            "0x1p-1075",
                                            "0x1.00000000000008p-1022",
                                            "nan(18446744073709551617)",
                                            "0x1P-16446",
                                            "\v\f\r 7"};
        return texts[below(sizeof texts / sizeof *texts)];
    }
};

template <typename T> std::string bits_of(T value)
{
    unsigned char bytes[sizeof(T)] = {};
    // An extended value has 10 bytes; the rest of a long double is padding with no fixed content
    // and must not be compared. Comparing bytes also tells -0 from 0 and lets equal NaNs match,
    // which == wouldn't do.
    std::memcpy(bytes, &value, sizeof(T) < 10 ? sizeof(T) : 10);
    std::string s;
    char hex[3];
    for (size_t i = 0; i < (sizeof(T) < 10 ? sizeof(T) : 10); i++) {
        // Takes the bytes from the last to the first, so on this little-endian format the text
        // reads as one hexadecimal number: 1.0 as a double gives 3ff0000000000000.
        std::snprintf(hex, sizeof hex, "%02x", bytes[sizeof(T) < 10 ? sizeof(T) - 1 - i : 9 - i]);
        s += hex;
    }
    return s;
}

// Ours and glibc's on one text: bits, errno, end.
template <typename T, typename Ours, typename Theirs>
::testing::AssertionResult same(const std::string &text, Ours ours, Theirs theirs)
{
    char *our_end, *their_end;
    // A conversion that succeeds leaves errno alone, so a value from an earlier text would stay
    // and be compared as if it belonged to this one.
    runtime_errno = 0;
    errno = 0;
    const T our = ours(text.c_str(), &our_end);
    const T their = theirs(text.c_str(), &their_end);
    if (bits_of(our) == bits_of(their) && runtime_errno == errno && our_end == their_end)
        return ::testing::AssertionSuccess();
    // Both ends are shown as offsets into the text. The text is cut at 200 characters because some
    // have more than a thousand; its length is given in full.
    return ::testing::AssertionFailure()
        << "text \"" << text.substr(0, 200) << "\" (" << text.size() << " chars): ours " << bits_of(our)
        << " errno " << runtime_errno << " end " << our_end - text.c_str() << ", glibc's " << bits_of(their)
        << " errno " << errno << " end " << their_end - text.c_str();
}

constexpr uint64_t seed = 20240613;

TEST(runtime_numbers, strtod_strtof_strtold_read_as_glibc_reads)
{
    text_maker maker(seed);
    int failures = 0;
    // Stops after the text that brings the failures to ten, so one broken path doesn't fill the
    // log with a million messages.
    for (int i = 0; i < 1200000 && failures < 10; i++) {
        const std::string text = maker.next();
        const auto check = [&](::testing::AssertionResult r) {
            if (!r) {
                ADD_FAILURE() << r.message();
                failures++;
            }
        };
        check(same<double>(text, runtime_strtod, strtod));
        check(same<float>(text, runtime_strtof, strtof));
        // The extended format's far ends cost the most: one text in four.
        if (i % 4 == 0)
            check(same<long double>(text, runtime_strtold, strtold));
    }
}

TEST(runtime_numbers, extended_midpoints_of_thousands_of_digits)
{
    // The midpoint between two extended values is exact in a binary128,
    // and a subnormal one has over 11000 significant digits; glibc's
    // strfromf128 prints them exactly.
    std::mt19937_64 random(seed);
    // A 63-bit integer scaled to lie between about 2^-16445 and 2^-16146, on both sides of the
    // limit for subnormals. Odd rounds replace it with one from almost the whole range of the
    // format.
    for (int i = 0; i < 200; i++) {
        long double x = std::ldexp(static_cast<long double>(random() >> 1), int(random() % 300) - 16445 - 63);
        if (i % 2)
            x = std::ldexp(static_cast<long double>(random() | 1), int(random() % 32000) - 16000 - 63);
        // Two neighbouring extended values add up to at most 65 bits, well within the 113 of a
        // binary128.
        const __float128 midpoint = (static_cast<__float128>(x) + std::nextafter(x, INFINITY)) / 2;
        static char text[17000];
        strfromf128(text, sizeof text, "%.11700e", midpoint);
        std::string s = text;
        const size_t e = s.find('e');
        // The search starts just before the "e", so the exponent's own digits are never taken for
        // the mantissa's last one.
        size_t last = s.find_last_not_of('0', e - 1);
        std::string below = s.substr(0, e);
        below[last] = char(below[last] - 1);
        // The exact tie, one just above it and one just below. For "1.250e+00" they would be that,
        // "1.2501e+00" and "1.2409e+00". Telling them apart takes the digits right to the end.
        for (const std::string &variant : {s, s.substr(0, e) + "1" + s.substr(e), below + "9" + s.substr(e)})
            EXPECT_TRUE((same<long double>(variant, runtime_strtold, strtold)));
    }
}

TEST(runtime_numbers, wide_forms_read_as_the_narrow_ones)
{
    // A seed of its own, so these are other texts than the narrow test's.
    text_maker maker(seed + 1);
    for (int i = 0; i < 20000; i++) {
        const std::string text = maker.next();
        // The texts are plain ASCII, so widening each char by itself gives the same characters.
        const std::wstring wide(text.begin(), text.end());
        wchar_t *our_end, *their_end;
        const double our = runtime_wcstod(wide.c_str(), &our_end);
        const double their = wcstod(wide.c_str(), &their_end);
        ASSERT_EQ(bits_of(our), bits_of(their)) << text;
        ASSERT_EQ(our_end - wide.c_str(), their_end - wide.c_str()) << text;
        // Base 0 lets the prefix choose between decimal, octal and hexadecimal. The end pointers
        // are used again, so the results of wcstod had to be checked before.
        const long our_long = runtime_wcstol(wide.c_str(), &our_end, 0);
        ASSERT_EQ(our_long, wcstol(wide.c_str(), &their_end, 0)) << text;
        ASSERT_EQ(our_end - wide.c_str(), their_end - wide.c_str()) << text;
    }
}

// The integers: every base, signs, prefixes, overflow by a digit.
TEST(runtime_numbers, strtol_family_reads_as_glibc_reads)
{
    std::mt19937_64 random(seed);
    static const char *const heads[] = {"", " ", "\t-", "+", "-", "0x", "0X", "-0x", "0", "00", "0b", " +0x"};
    // The long bodies are the limits of 32-bit and 64-bit integers, signed and unsigned, and the
    // values one past them, in decimal and hexadecimal. With the heads they also come negative,
    // and with prefixes that suit the base or don't.
    static const char *const bodies[] = {"",
                                         "z",
                                         "9223372036854775807",
                                         "9223372036854775808",
                                         "18446744073709551615",
                                         "18446744073709551616",
                                         "2147483647",
                                         "2147483648",
                                         "4294967295",
                                         "4294967296",
                                         "7fffffffffffffff",
                                         "ffffffffffffffff",
                                         "10000000000000000",
                                         "zzzzzzzzzzzzz",
                                         "1y2",
                                         "777"};
    for (int i = 0; i < 200000; i++) {
        std::string text = std::string(heads[random() % 12]) + bodies[random() % 16];
        // One text in three gets one to three digits more, which takes a body at its limit over it
        // and also gives the empty body a number.
        if (random() % 3 == 0)
            text += std::to_string(random() % 1000);
        // 0 to 37, where 1 and 37 aren't bases. They are turned into 0 and 16, which are thus
        // drawn twice as often as the others.
        int base = int(random() % 38);
        if (base == 1)
            base = 0;
        if (base == 37)
            base = 16;
        char *our_end, *their_end;
        const char *t = text.c_str();
        // The arguments are evaluated before the body runs, so both ends and both errnos are
        // already set. An ASSERT here leaves only the lambda: the other functions and texts are
        // still tried after a failure.
        const auto check = [&](auto our, auto their, const char *name) {
            ASSERT_EQ(our, their) << name << " \"" << text << "\" base " << base;
            ASSERT_EQ(our_end, their_end) << name << " \"" << text << "\" base " << base;
            ASSERT_EQ(runtime_errno, errno) << name << " \"" << text << "\" base " << base;
        };
        // Repeated before every pair, because an ERANGE left by one function would still be there
        // for the next.
        runtime_errno = errno = 0;
        check(runtime_strtol(t, &our_end, base), strtol(t, &their_end, base), "strtol");
        runtime_errno = errno = 0;
        check(runtime_strtoul(t, &our_end, base), strtoul(t, &their_end, base), "strtoul");
        runtime_errno = errno = 0;
        check(runtime_strtoll(t, &our_end, base), strtoll(t, &their_end, base), "strtoll");
        runtime_errno = errno = 0;
        check(runtime_strtoull(t, &our_end, base), strtoull(t, &their_end, base), "strtoull");
    }
}

}  // namespace

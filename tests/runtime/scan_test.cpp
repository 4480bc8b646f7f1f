// The DOS runtime's sscanf against glibc's: random inputs of numbers,
// signs, prefixes, white space and garbage under formats of every
// conversion, comparing the count returned, every value stored and %n.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

// Feeds the same random text and format to the runtime's sscanf and to the host's, and requires
// the two to agree in everything they leave behind. Each call goes through run, which gives it a
// freshly patterned results object; the test then compares count, stored bytes and %n, using hex
// to make the bytes printable. The runtime's function is declared by hand because the renaming
// macro in runtime_numbers.h would also turn the host's sscanf into runtime_sscanf, leaving
// nothing to compare against.
extern "C" int runtime_sscanf(const char *, const char *, ...);

namespace {

// One format, its arguments all of one kind: what each call stored.
struct results {
    int count;
    // One row for each pointer argument, kept as raw bytes because the conversion in the format
    // decides what type is written there.
    unsigned char bytes[4][64];
    // Set by %n, which does not add to the returned count. If matching stops earlier, it keeps the
    // fill pattern 0x5a5a5a5a.
    int consumed;
};

template <typename Scan> results run(Scan scan, const char *text, const char *format)
{
    results r;
    // The same fill for both calls makes untouched bytes compare equal, so a store by only one
    // side, or one of the wrong width, shows up: after %hhd only the first byte of the row may
    // differ from 5a.
    std::memset(&r, 0x5a, sizeof r);
    // The arguments are fixed, so a format must have exactly three storing conversions before its
    // %n; %*d and %% take no pointer.
    r.count = scan(text, format, r.bytes[0], r.bytes[1], r.bytes[2], &r.consumed);
    return r;
}

std::string hex(const unsigned char *b, size_t n)
{
    std::string s;
    // Two digits and the terminating NUL.
    char h[3];
    for (size_t i = 0; i < n; i++) {
        std::snprintf(h, sizeof h, "%02x", b[i]);
        s += h;
    }
    return s;
}

TEST(runtime_scan, sscanf_reads_as_glibc_reads)
{
    // Each format takes three pointers and ends with %n.
    static const char *const formats[] = {
        "%d%d%d%n",      "%i %i %i%n",     "%x%o%u%n",        "%hhd%hd%ld%n",   "%lld%llx%lli%n",
        "%jd%zu%td%n",   "%f%f%f%n",       "%lf %lf %lf%n",   "%Lf%Le%Lg%n",    "%a%e%g%n",
        "%3d%2f%4lf%n",  "%5s%3c%2s%n",    "%[a-f]%[^x]%s%n", "%[]a]%[-z]%c%n", "%*d%d%*f%f%s%n",
        "%p%p%p%n",      "%1lf%1lf%1lf%n", "%d,%d;%lf%n",     "x%dy%sz%c%n",    "%%%d%%%s%c%n",
        "%lf%%%lf%lf%n", " %c %c %c%n",    "%2x%2i%3i%n",     "%Lf%lf%f %n"};
    // Pieces are joined without separators, so neighbours form new tokens or break off midway:
    // "1e+" then "123" reads as 1e+123, while "0x" then "y" leaves a prefix without digits.
    static const char *const pieces[] = {"1e+",
                                         "1e",
                                         "0x",
                                         "0X1p3",
                                         "-",
                                         "+",
                                         ".",
                                         "nan",
                                         "inf",
                                         "infinity",
                                         "infx",
                                         "na",
                                         "-0x",
                                         "0x1g",
                                         "08",
                                         "0777",
                                         "099",
                                         "x",
                                         " ",
                                         "\t",
                                         "\n",
                                         "%",
                                         ",",
                                         ";",
                                         "y",
                                         "z",
                                         "abc",
                                         "]a",
                                         "-z",
                                         "123",
                                         "-456",
                                         "+78",
                                         "3.25",
                                         "1.5e300",
                                         "1e-400",
                                         "2147483648",
                                         "-2147483649",
                                         "4294967296",
                                         "99999999999999999999",
                                         "0.000001",
                                         "(nil)",
                                         "(ni",
                                         "0x7fffffff",
                                         "ff",
                                         "-.5",
                                         "5.",
                                         "1e5000",
                                         "0x.8p1",
                                         "0x1.fffffffffffffp1023",
                                         "e5"};
    // A fixed seed repeats the same cases on every run, so a failure can be reproduced.
    std::mt19937_64 random(20240613);
    const int piece_count = sizeof pieces / sizeof *pieces;
    for (int i = 0; i < 300000; i++) {
        std::string text;
        // Zero to five pieces; zero gives an empty text, where both must return EOF.
        for (unsigned n = unsigned(random() % 6); n > 0; n--)
            text += pieces[random() % piece_count];
        const char *format = formats[random() % (sizeof formats / sizeof *formats)];
        const results ours = run(runtime_sscanf, text.c_str(), format);
        const results theirs = run(sscanf, text.c_str(), format);
        ASSERT_EQ(ours.count, theirs.count) << "\"" << text << "\" with " << format;
        // Sixteen bytes cover the widest number stored and some of the fill behind narrower ones.
        for (int k = 0; k < 3; k++)
            ASSERT_EQ(hex(ours.bytes[k], 16), hex(theirs.bytes[k], 16))
                << "argument " << k << " of \"" << text << "\" with " << format;
        ASSERT_EQ(ours.consumed, theirs.consumed) << "%n of \"" << text << "\" with " << format;
    }
}

}  // namespace

// The C library's string functions against the host's, over random
// contents, lengths and alignments: fast_* as the 32-bit build has them
// (the string instructions of memory.cpp and scan.cpp, on x86-64 here; the
// rest newlib's fast forms), small_* newlib's small forms, the 16-bit
// build's (CMakeLists.txt).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <random>
#include <strings.h>
#include <vector>

// Runs the prefixed string functions and the host's on the same inputs and requires matching
// results. random_bytes supplies the contents from a fixed seed, and each test makes its own, so
// no test shifts another's inputs. The copying tests write into two equal buffers and compare them
// whole, which also catches bytes written outside the destination; ordering functions are compared
// by sign alone. An ASSERT ends the test at its first mismatch, so the steps after it can count on
// equal buffers.
#define STRING_DECLARE(prefix)                                                                               \
    void *prefix##memset(void *, int, size_t);                                                               \
    void *prefix##memcpy(void *, const void *, size_t);                                                      \
    void *prefix##memmove(void *, const void *, size_t);                                                     \
    int prefix##memcmp(const void *, const void *, size_t);                                                  \
    void *prefix##memchr(const void *, int, size_t);                                                         \
    size_t prefix##strlen(const char *);                                                                     \
    int prefix##strcasecmp(const char *, const char *);                                                      \
    int prefix##strncasecmp(const char *, const char *, size_t);                                             \
    size_t prefix##strnlen(const char *, size_t);                                                            \
    char *prefix##strcpy(char *, const char *);                                                              \
    char *prefix##strncpy(char *, const char *, size_t);                                                     \
    char *prefix##strcat(char *, const char *);                                                              \
    int prefix##strcmp(const char *, const char *);                                                          \
    int prefix##strncmp(const char *, const char *, size_t);                                                 \
    char *prefix##strchr(const char *, int);                                                                 \
    char *prefix##strrchr(const char *, int);                                                                \
    size_t prefix##strspn(const char *, const char *);                                                       \
    size_t prefix##strcspn(const char *, const char *);                                                      \
    char *prefix##strpbrk(const char *, const char *);                                                       \
    char *prefix##strstr(const char *, const char *);                                                        \
    size_t prefix##wcslen(const wchar_t *);                                                                  \
    int prefix##wcscmp(const wchar_t *, const wchar_t *);                                                    \
    int prefix##wmemcmp(const wchar_t *, const wchar_t *, size_t);                                           \
    wchar_t *prefix##wcschr(const wchar_t *, wchar_t);                                                       \
    wchar_t *prefix##wmemchr(const wchar_t *, wchar_t, size_t);                                              \
    wchar_t *prefix##wcsstr(const wchar_t *, const wchar_t *);                                               \
    wchar_t *prefix##wmemmove(wchar_t *, const wchar_t *, size_t);

extern "C" {
// C linkage gives the plain symbols fast_memset and so on, without C++ mangling. A function
// declared here but never called, such as small_memcpy, needs no definition to link.
STRING_DECLARE(fast_)
STRING_DECLARE(small_)
}

namespace {

// The C standard fixes only the sign of a comparison's result, so -31 from one library and -1 from
// the other both become -1 and count as equal.
int sign(int n) { return (n > 0) - (n < 0); }

// Random bytes from a few values, so that searches and comparisons meet
// matches, zeros and bytes past 127 often.
struct random_bytes {
    // The constant seed repeats the same draws on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 engine{20270102};

    // Gives 0 to n - 1, the distribution's bounds being inclusive. n must be at least 1: with 0
    // the upper bound would wrap to the largest unsigned value.
    unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(engine); }
    char byte()
    {
        // Both cases of a and b give the case-blind comparisons something to fold. There is no NUL
        // here, and fill() relies on that to make strings of exactly the length asked for; sizeof
        // counts ten entries, as a braced list adds no terminator.
        static const char alphabet[] = {'a', 'b', 'A', 'B', 'c', ' ', '\x80', '\xe9', '\xff', '\x01'};
        return alphabet[below(sizeof alphabet)];
    }
    // A string of `length` bytes (none NUL) at `at` in the buffer, NUL after.
    void fill(std::vector<char> &buffer, size_t at, size_t length)
    {
        // The buffer must hold at + length + 1 bytes; nothing checks it here. Bytes outside that
        // range keep their values.
        for (size_t i = 0; i < length; i++)
            buffer[at + i] = byte();
        buffer[at + length] = '\0';
    }
};

// Buffer sizes in the first two tests derive from this, with spare room for the offsets added to
// it.
constexpr size_t longest = 300;

// Every alignment of source and destination 0..7 and lengths up to longest:
// the memory functions' results and the bytes around them.
TEST(libc_string, memory_functions_match_the_host_at_every_alignment)
{
    random_bytes random;
    // Takes each length from 0 to 40, then steps by 37: 77, 114 and so on to 299. The next, 336,
    // is past the limit.
    for (size_t length = 0; length <= longest; length += (length < 40 ? 1 : 37)) {
        for (size_t from = 0; from < 8; from++) {
            for (size_t to = 0; to < 8; to++) {
                // The 32 spare bytes cover the largest reach below: moving 299 bytes to offset 7 +
                // 5 ends at 311, within 332. The '#' filler makes a stray write on either side of
                // the destination visible.
                std::vector<char> source(longest + 32), ours(longest + 32, '#'), host(longest + 32, '#');
                random.fill(source, 0, longest + 16);
                EXPECT_EQ(fast_memcpy(ours.data() + to, source.data() + from, length), ours.data() + to);
                std::memcpy(host.data() + to, source.data() + from, length);
                ASSERT_EQ(ours, host) << "memcpy " << length << " from +" << from << " to +" << to;
                // Where char is signed, a byte such as '\x80' arrives as a negative int, and
                // memset must use only its low eight bits.
                const int value = int(random.byte());
                EXPECT_EQ(fast_memset(ours.data() + to, value, length), ours.data() + to);
                std::memset(host.data() + to, value, length);
                ASSERT_EQ(ours, host) << "memset " << length << " at +" << to;
                // Overlapping moves both ways, within one buffer.
                std::vector<char> both = source, reference = source;
                // Destination minus source is to + 5 - from, which runs from -2 to 12, so short
                // distances, zero among them, are met as well as longer ones.
                fast_memmove(both.data() + to + 5, both.data() + from, length);
                std::memmove(reference.data() + to + 5, reference.data() + from, length);
                ASSERT_EQ(both, reference) << "memmove up " << length;
                // Works on the result of the first move, which the check above has shown to be
                // equal in both buffers. Here destination minus source runs from -10 to 4.
                fast_memmove(both.data() + from, both.data() + to + 3, length);
                std::memmove(reference.data() + from, reference.data() + to + 3, length);
                ASSERT_EQ(both, reference) << "memmove down " << length;
            }
        }
    }
}

// Comparisons and searches at each alignment, with the difference, the
// byte sought or the NUL anywhere.
TEST(libc_string, comparisons_and_searches_match_the_host)
{
    random_bytes random;
    for (int round = 0; round < 20000; round++) {
        // The first half of the rounds stays below 40 bytes, where starts and tails dominate; the
        // second half goes up to 299. The NUL lands at 7 + 299 = 306 at most, inside the 316
        // bytes.
        const size_t at = random.below(8), length = random.below(round < 10000 ? 40 : longest);
        std::vector<char> a(longest + 16), b(longest + 16);
        random.fill(a, at, length);
        b = a;
        // One round in four leaves the strings equal, as does a redraw that gives the same byte
        // again, so comparisons also have to run to the end.
        if (length > 0 && random.below(4) != 0)
            b[at + random.below(unsigned(length))] = random.byte();
        const char *x = a.data() + at, *y = b.data() + at;
        // Runs from 0 to length + 1, so a bounded function may get no bytes at all, stop short of
        // the NUL, or have the NUL within its limit.
        const size_t n = random.below(unsigned(length + 2));
        ASSERT_EQ(sign(fast_memcmp(x, y, n)), sign(std::memcmp(x, y, n))) << length << " " << n;
        ASSERT_EQ(fast_strlen(x), std::strlen(x));
        // byte() never gives NUL, so it is mixed in here: strchr and strrchr must then return the
        // terminator's address, and memchr finds it only if n reaches that far.
        const int c = random.below(8) == 0 ? 0 : int(random.byte());
        ASSERT_EQ(fast_memchr(x, c, n), std::memchr(x, c, n));
        ASSERT_EQ(sign(fast_strcasecmp(x, y)), sign(strcasecmp(x, y)));
        ASSERT_EQ(sign(fast_strncasecmp(x, y, n)), sign(strncasecmp(x, y, n)));
        // The needle: a piece of the haystack, or of the other string.
        const size_t start = random.below(unsigned(length + 1));
        // At most four bytes, fewer if the string ends first. With start equal to length the
        // needle is empty, and strstr must return the haystack itself.
        std::string needle(random.below(2) ? x + start : y + start, 0, random.below(5));
        // May be empty or hold the same byte twice. For an empty set strspn gives 0, strcspn the
        // whole length and strpbrk a null pointer.
        std::string set(needle.substr(0, 3));
        // The loop variable hides the library function of the same name, so the host's version has
        // to be called with :: or std:: in front; without it the function would be compared with
        // itself.
        for (auto strnlen : {fast_strnlen, small_strnlen})
            ASSERT_EQ(strnlen(x, n), ::strnlen(x, n));
        for (auto strcmp : {fast_strcmp, small_strcmp})
            ASSERT_EQ(sign(strcmp(x, y)), sign(std::strcmp(x, y)));
        for (auto strncmp : {fast_strncmp, small_strncmp})
            ASSERT_EQ(sign(strncmp(x, y, n)), sign(std::strncmp(x, y, n)));
        // These are char pointers, which ASSERT_EQ compares as addresses, so an equal byte found
        // at another place still fails.
        for (auto strchr : {fast_strchr, small_strchr})
            ASSERT_EQ(strchr(x, c), std::strchr(x, c));
        for (auto strrchr : {fast_strrchr, small_strrchr})
            ASSERT_EQ(strrchr(x, c), std::strrchr(x, c));
        for (auto strstr : {fast_strstr, small_strstr})
            ASSERT_EQ(strstr(x, needle.c_str()), std::strstr(x, needle.c_str()))
                << '"' << x << "\" \"" << needle;
        for (auto strspn : {fast_strspn, small_strspn})
            ASSERT_EQ(strspn(x, set.c_str()), std::strspn(x, set.c_str()));
        for (auto strcspn : {fast_strcspn, small_strcspn})
            ASSERT_EQ(strcspn(x, set.c_str()), std::strcspn(x, set.c_str()));
        for (auto strpbrk : {fast_strpbrk, small_strpbrk})
            ASSERT_EQ(strpbrk(x, set.c_str()), std::strpbrk(x, set.c_str()));
    }
}

// strcpy, strncpy and strcat at each alignment of both ends, with the bytes
// around the destination.
TEST(libc_string, copies_match_the_host_at_every_alignment)
{
    random_bytes random;
    for (size_t length = 0; length < 70; length++) {
        for (size_t from = 0; from < 8; from++) {
            for (size_t to = 0; to < 8; to++) {
                std::vector<char> source(96);
                random.fill(source, from, length);
                // Up to 79 against strings of up to 69 bytes, so both sides of strncpy's rule
                // occur: for a length of 5, n = 3 copies three bytes and no NUL, while n = 8
                // copies five and adds three NULs.
                const size_t n = random.below(80);
                for (auto pair : {std::make_pair(fast_strcpy, fast_strncpy),
                                  std::make_pair(small_strcpy, small_strncpy)}) {
                    // One buffer serves both copies: strcpy's last byte is at 7 + 69 = 76 at most,
                    // and strncpy starts at 90 or later and ends before 176.
                    std::vector<char> ours(200, '#'), host(200, '#');
                    pair.first(ours.data() + to, source.data() + from);
                    std::strcpy(host.data() + to, source.data() + from);
                    ASSERT_EQ(ours, host);
                    pair.second(ours.data() + to + 90, source.data() + from, n);
                    std::strncpy(host.data() + to + 90, source.data() + from, n);
                    ASSERT_EQ(ours, host) << "strncpy " << length << " " << n;
                }
                for (auto strcat : {fast_strcat, small_strcat}) {
                    std::vector<char> ours(200), host(200);
                    // strcat needs a terminated string to append to, here of 0 to 19 bytes. Both
                    // buffers must start out the same, so the host's is copied after the fill.
                    random.fill(ours, to, random.below(20));
                    host = ours;
                    strcat(ours.data() + to, source.data() + from);
                    std::strcat(host.data() + to, source.data() + from);
                    ASSERT_EQ(ours, host);
                }
            }
        }
    }
}

// The wide functions the others rest on, wide characters up to 0x10FFFF.
TEST(libc_string, wide_strings_match_the_host)
{
    random_bytes random;
    // (0x161: 'a' in its low byte, for a search that compared bytes.)
    static const wchar_t alphabet[] = {L'a', L'b', 0x3b1, 0x10FFFF, 0x80, 1, 0x161};
    const unsigned letters = sizeof alphabet / sizeof alphabet[0];
    for (int round = 0; round < 5000; round++) {
        const size_t length = random.below(40);
        // The elements start at zero and at most 39 are filled, so the string is terminated
        // without writing a NUL.
        std::vector<wchar_t> a(48), b;
        for (size_t i = 0; i < length; i++)
            a[i] = alphabet[random.below(letters)];
        b = a;
        if (length > 0 && random.below(2))
            b[random.below(unsigned(length))] = alphabet[random.below(letters)];
        const wchar_t c = alphabet[random.below(letters)];
        // At most length, so the move below ends by element 2 + 39 = 41 of 48.
        const size_t n = random.below(unsigned(length + 1));
        // Up to three characters, cut at the terminator. Coming from b, it may hold the changed
        // character and so be missing from a.
        std::wstring needle(b.data() + random.below(unsigned(length + 1)), 0, random.below(4));
        for (auto wcslen : {fast_wcslen, small_wcslen})
            ASSERT_EQ(wcslen(a.data()), std::wcslen(a.data()));
        for (auto wcscmp : {fast_wcscmp, small_wcscmp})
            ASSERT_EQ(sign(wcscmp(a.data(), b.data())), sign(std::wcscmp(a.data(), b.data())));
        // Bounded by n alone: unlike wcscmp it doesn't stop at a zero.
        for (auto wmemcmp : {fast_wmemcmp, small_wmemcmp})
            ASSERT_EQ(sign(wmemcmp(a.data(), b.data(), n)), sign(std::wmemcmp(a.data(), b.data(), n)));
        for (auto wcschr : {fast_wcschr, small_wcschr})
            ASSERT_EQ(wcschr(a.data(), c), std::wcschr(a.data(), c));
        ASSERT_EQ(fast_wmemchr(a.data(), c, n), std::wmemchr(a.data(), c, n));  // (ours in both builds)
        for (auto wcsstr : {fast_wcsstr, small_wcsstr})
            ASSERT_EQ(wcsstr(a.data(), needle.c_str()), std::wcsstr(a.data(), needle.c_str()));
        std::vector<wchar_t> ours = a, host = a;
        // The ranges overlap once n is above 2. With n = 3, a copy from the front would overwrite
        // element 2 before reading it. n counts wide characters, not bytes.
        fast_wmemmove(ours.data() + 2, ours.data(), n);
        std::wmemmove(host.data() + 2, host.data(), n);
        ASSERT_EQ(ours, host);
    }
}

}  // namespace

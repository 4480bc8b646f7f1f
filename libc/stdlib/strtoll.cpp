// strtoll, strtoull, atoll, strtoimax and strtoumax: 64 bits, without a
// 64-bit division (text_number.h).
#include "text_number.h"

#include <inttypes.h>
#include <stdlib.h>

long long strtoll(const char *text, char **end, int base) noexcept
{
    return text_number::to_signed<long long, unsigned long long>(text, end, base);
}

unsigned long long strtoull(const char *text, char **end, int base) noexcept
{
    return text_number::to_unsigned<unsigned long long>(text, end, base);
}

// The null end drops the stopping place, so "12abc" gives 12 and text without a number gives 0,
// with nothing to tell it from "0".
long long atoll(const char *text) noexcept { return strtoll(text, nullptr, 10); }

intmax_t strtoimax(const char *text, char **end, int base) noexcept
{
    // Instantiated on intmax_t itself, not passed through strtoll, so the result needs no
    // conversion from long long.
    return text_number::to_signed<intmax_t, uintmax_t>(text, end, base);
}

uintmax_t strtoumax(const char *text, char **end, int base) noexcept
{
    return text_number::to_unsigned<uintmax_t>(text, end, base);
}

// strtol, strtoul, atoi and atol: 32 bits in the DOS builds (text_number.h).
#include "text_number.h"

#include <stdlib.h>

long strtol(const char *text, char **end, int base) noexcept
{
    return text_number::to_signed<long, unsigned long>(text, end, base);
}

unsigned long strtoul(const char *text, char **end, int base) noexcept
{
    return text_number::to_unsigned<unsigned long>(text, end, base);
}

int atoi(const char *text) noexcept { return int(strtol(text, nullptr, 10)); }

long atol(const char *text) noexcept { return strtol(text, nullptr, 10); }

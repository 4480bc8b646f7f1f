// strtok: newlib's strtok_r with one place kept for every caller.
#include <string.h>

namespace {
char *strtok_place;
}

extern "C" char *strtok(char *__restrict text, const char *__restrict delimiters) noexcept
{
    return strtok_r(text, delimiters, &strtok_place);
}

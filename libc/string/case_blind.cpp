// strcasecmp and strncasecmp: the bytes compared as unsigned char, as
// strcmp does (newlib's pass a plain, signed char to tolower and so order
// 128..255 below ASCII), after tolower in the "C" locale.
#include <ctype.h>
#include <strings.h>

extern "C" {

int strncasecmp(const char *a, const char *b, size_t count) noexcept
{
    for (size_t i = 0; i < count; i++) {
        const int x = tolower(static_cast<unsigned char>(a[i]));
        const int y = tolower(static_cast<unsigned char>(b[i]));
        if (x != y || x == '\0')
            return x - y;
    }
    return 0;
}

int strcasecmp(const char *a, const char *b) noexcept { return strncasecmp(a, b, ~size_t(0)); }
}

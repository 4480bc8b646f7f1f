// strlen, memchr, wmemchr and memcmp as string instructions
// (string_instructions.h): REPNE SCASB and SCASD for the searches (the
// wide streams' ignore and find go through wmemchr, over as many
// characters as a streambuf gives); memcmp compares doublewords with REPE
// CMPSD and then the bytes of the one that differs, or of the tail.
#include "string_instructions.h"

#include <stddef.h>
#include <string.h>
#include <wchar.h>

static_assert(sizeof(wchar_t) == 4, "wmemchr scans doublewords");

extern "C" {

size_t strlen(const char *text) noexcept
{
    const char *p = text;
    size_t left = ~size_t(0);
    __asm__(STRING_ADDRESS "repne scasb" : "+D"(p), "+c"(left) : "a"(0) : "memory");
    return ~left - 1;  // the bytes scanned, less the NUL
}

void *memchr(const void *bytes, int value, size_t count) noexcept
{
    if (count == 0)
        return nullptr;
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    bool found;
    __asm__(STRING_ADDRESS "repne scasb"
            : "+D"(p), "+c"(count), "=@ccz"(found)
            : "a"(static_cast<unsigned char>(value))
            : "memory");
    return found ? const_cast<unsigned char *>(p - 1) : nullptr;
}

wchar_t *wmemchr(const wchar_t *characters, wchar_t value, size_t count) noexcept
{
    if (count == 0)
        return nullptr;
    const wchar_t *p = characters;
    bool found;
    __asm__(STRING_ADDRESS "repne scasl" : "+D"(p), "+c"(count), "=@ccz"(found) : "a"(value) : "memory");
    return found ? const_cast<wchar_t *>(p - 1) : nullptr;
}

int memcmp(const void *a, const void *b, size_t count) noexcept
{
    const unsigned char *p = static_cast<const unsigned char *>(a);
    const unsigned char *q = static_cast<const unsigned char *>(b);
    size_t rest = count & 3u;
    size_t words = count >> 2;
    if (words != 0) {
        bool differ;
        __asm__(STRING_ADDRESS "repe cmpsl" : "+S"(p), "+D"(q), "+c"(words), "=@ccne"(differ) : : "memory");
        if (differ) {  // the bytes of the doubleword that differs
            p -= 4;
            q -= 4;
            rest = 4;
        }
    }
    for (size_t i = 0; i < rest; i++)
        if (p[i] != q[i])
            return p[i] - q[i];
    return 0;
}
}

// The memory functions the compiler may call on its own (for block copies
// and clears of structures), in plain byte loops.
#include <stddef.h>
#include <stdint.h>

// Keeps the optimiser from recognising the loops as memset/memcpy and
// compiling them into calls to themselves.
#define RUNTIME_NO_LIBCALLS __attribute__((optimize("no-tree-loop-distribute-patterns")))

extern "C" {

RUNTIME_NO_LIBCALLS void *memset(void *dest, int value, size_t count)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    for (size_t i = 0; i < count; i++)
        d[i] = static_cast<unsigned char>(value);
    return dest;
}

RUNTIME_NO_LIBCALLS void *memcpy(void *dest, const void *src, size_t count)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    for (size_t i = 0; i < count; i++)
        d[i] = s[i];
    return dest;
}

// Copies downward when the destination starts above the source, so that an
// overlapping source is read before it is overwritten.
RUNTIME_NO_LIBCALLS void *memmove(void *dest, const void *src, size_t count)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    if (reinterpret_cast<uintptr_t>(d) > reinterpret_cast<uintptr_t>(s)) {
        for (size_t i = count; i > 0; i--)
            d[i - 1] = s[i - 1];
    } else {
        for (size_t i = 0; i < count; i++)
            d[i] = s[i];
    }
    return dest;
}
}

// The memory functions the compiler may call on its own (for block copies
// and clears of structures), which the surfaces of the 32-bit build use for
// their spans and blits: there string instructions (REP STOSD and REP
// MOVSD after the bytes that align the destination; ES equals DS), in the
// real-mode build and the host tests plain byte loops.
#include <stddef.h>
#include <stdint.h>

#if defined(__i386__) && !PLATFORM_16BIT
#define RUNTIME_STRING_INSTRUCTIONS 1
#else
#define RUNTIME_STRING_INSTRUCTIONS 0
#endif

// Keeps the optimiser from recognising the loops as memset/memcpy and
// compiling them into calls to themselves.
#define RUNTIME_NO_LIBCALLS __attribute__((optimize("no-tree-loop-distribute-patterns")))

extern "C" {

#if RUNTIME_STRING_INSTRUCTIONS

namespace {

// The bytes before the destination's first doubleword boundary, at most count.
size_t head_bytes(const void *dest, size_t count)
{
    const size_t head = (0u - reinterpret_cast<uintptr_t>(dest)) & 3u;
    return head < count ? head : count;
}

}  // namespace

void *memset(void *dest, int value, size_t count)
{
    const size_t head = head_bytes(dest, count);
    const uint32_t pattern = uint32_t(static_cast<unsigned char>(value)) * 0x01010101u;
    void *d = dest;
    size_t n = head;
    __asm__ volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    n = (count - head) >> 2;
    __asm__ volatile("rep stosl" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    n = (count - head) & 3u;
    __asm__ volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    return dest;
}

void *memcpy(void *dest, const void *src, size_t count)
{
    const size_t head = head_bytes(dest, count);
    void *d = dest;
    const void *s = src;
    size_t n = head;
    __asm__ volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    n = (count - head) >> 2;
    __asm__ volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    n = (count - head) & 3u;
    __asm__ volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

// A destination above an overlapping source is copied from the last byte
// down, the direction flag set for that and cleared again.
void *memmove(void *dest, const void *src, size_t count)
{
    const uintptr_t d = reinterpret_cast<uintptr_t>(dest), s = reinterpret_cast<uintptr_t>(src);
    if (d <= s || d - s >= count)
        return memcpy(dest, src, count);
    void *last_d = static_cast<unsigned char *>(dest) + count - 1;
    const void *last_s = static_cast<const unsigned char *>(src) + count - 1;
    __asm__ volatile("std\n\t"
                     "rep movsb\n\t"
                     "cld"
                     : "+D"(last_d), "+S"(last_s), "+c"(count)
                     :
                     : "memory");
    return dest;
}

#else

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
#endif
}

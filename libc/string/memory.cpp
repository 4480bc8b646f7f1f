// memset, memcpy and memmove, which the compiler also calls on its own (for
// block copies and clears of structures) and the surfaces use for their
// spans and blits: string instructions, REP STOSD and REP MOVSD after the
// bytes that align the destination (ES equals DS in both DOS builds).  The
// real-mode build gives them 32-bit addresses (ESI, EDI, ECX: the address-
// size prefix, string_instructions.h), as the host tests do on x86-64.
#include "string_instructions.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace {

// The bytes before the destination's first doubleword boundary, at most count.
size_t head_bytes(const void *dest, size_t count)
{
    const size_t head = (0u - reinterpret_cast<uintptr_t>(dest)) & 3u;
    return head < count ? head : count;
}

}  // namespace

extern "C" {

void *memset(void *dest, int value, size_t count) noexcept
{
    const size_t head = head_bytes(dest, count);
    const uint32_t pattern = uint32_t(static_cast<unsigned char>(value)) * 0x01010101u;
    void *d = dest;
    size_t n = head;
    __asm__ volatile(STRING_ADDRESS "rep stosb" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    n = (count - head) >> 2;
    __asm__ volatile(STRING_ADDRESS "rep stosl" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    n = (count - head) & 3u;
    __asm__ volatile(STRING_ADDRESS "rep stosb" : "+D"(d), "+c"(n) : "a"(pattern) : "memory");
    return dest;
}

void *memcpy(void *__restrict dest, const void *__restrict src, size_t count) noexcept
{
    const size_t head = head_bytes(dest, count);
    void *d = dest;
    const void *s = src;
    size_t n = head;
    __asm__ volatile(STRING_ADDRESS "rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    n = (count - head) >> 2;
    __asm__ volatile(STRING_ADDRESS "rep movsl" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    n = (count - head) & 3u;
    __asm__ volatile(STRING_ADDRESS "rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

// A destination above an overlapping source is copied from the end down,
// the direction flag set for that and cleared again: the odd bytes at the
// end first, then doublewords.
void *memmove(void *dest, const void *src, size_t count) noexcept
{
    const uintptr_t d = reinterpret_cast<uintptr_t>(dest), s = reinterpret_cast<uintptr_t>(src);
    if (d <= s || d - s >= count)
        return memcpy(dest, src, count);
    unsigned char *to = static_cast<unsigned char *>(dest) + count - 1;
    const unsigned char *from = static_cast<const unsigned char *>(src) + count - 1;
    size_t n = count & 3u;
    __asm__ volatile("std\n\t" STRING_ADDRESS "rep movsb" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
    to -= 3;
    from -= 3;
    n = count >> 2;
    __asm__ volatile(STRING_ADDRESS "rep movsl\n\t"
                                    "cld"
                     : "+D"(to), "+S"(from), "+c"(n)
                     :
                     : "memory");
    return dest;
}
}

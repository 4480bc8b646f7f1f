/*
 * Real-mode binding: an access "through the window" is one access through
 * FS, loaded from the far address's segment half, at its offset half.  There
 * is no window to select, so every access loads FS itself; DS, ES and SS keep
 * the values the compiled code relies on (all three equal CS in a .COM).
 *
 * The code runs in real mode with 32-bit address arithmetic (gcc -m16), so
 * the offset goes into a 32-bit register whose high half is zero: the
 * effective address then stays inside the segment's 64 KB limit.
 */
#ifndef PLATFORM_DOS16_HW_BINDING_H
#define PLATFORM_DOS16_HW_BINDING_H

#include <stdint.h>

static inline uint16_t dos16_far_segment(uint32_t address) { return (uint16_t)(address >> 16); }
static inline uint32_t dos16_far_offset(uint32_t address) { return address & 0xFFFFu; }

/* The offset is handed to each asm statement as a memory operand of the
 * flat segment, so the compiler may address it in any form (a register plus
 * a displacement, in an unrolled loop); the statement adds the FS override.
 * The statements are volatile and clobber "memory": the access may reach a
 * device (video memory, the BIOS data area) or memory the compiler also sees
 * through ordinary pointers, so it is neither dropped, merged nor moved
 * across other memory accesses. */
#define DOS16_AT(type, address) (*(volatile type *)(uintptr_t)dos16_far_offset(address))

static inline void window_put8(uint32_t address, uint8_t value)
{
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movb %b2, %%fs:%0"
                     : "=m"(DOS16_AT(uint8_t, address))
                     : "r"(dos16_far_segment(address)), "q"(value)
                     : "memory");
}

static inline void window_put16(uint32_t address, uint16_t value)
{
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movw %w2, %%fs:%0"
                     : "=m"(DOS16_AT(uint16_t, address))
                     : "r"(dos16_far_segment(address)), "r"(value)
                     : "memory");
}

/* One 32-bit access (the program requires a 386). */
static inline void window_put32(uint32_t address, uint32_t value)
{
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movl %2, %%fs:%0"
                     : "=m"(DOS16_AT(uint32_t, address))
                     : "r"(dos16_far_segment(address)), "r"(value)
                     : "memory");
}

static inline uint8_t window_get8(uint32_t address)
{
    uint8_t value;
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movb %%fs:%2, %b0"
                     : "=q"(value)
                     : "r"(dos16_far_segment(address)), "m"(DOS16_AT(uint8_t, address))
                     : "memory");
    return value;
}

static inline uint16_t window_get16(uint32_t address)
{
    uint16_t value;
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movw %%fs:%2, %w0"
                     : "=r"(value)
                     : "r"(dos16_far_segment(address)), "m"(DOS16_AT(uint16_t, address))
                     : "memory");
    return value;
}

static inline uint32_t window_get32(uint32_t address)
{
    uint32_t value;
    __asm__ volatile("movw %w1, %%fs\n\t"
                     "movl %%fs:%2, %0"
                     : "=r"(value)
                     : "r"(dos16_far_segment(address)), "m"(DOS16_AT(uint32_t, address))
                     : "memory");
    return value;
}

#undef DOS16_AT

#endif

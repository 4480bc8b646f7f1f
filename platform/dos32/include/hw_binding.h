/*
 * DPMI binding (32-bit model): the window is FS, which select_window loads
 * with video_selector (base 0, limit 4 GB) and nothing else loads; an
 * access through the window is one instruction with an FS override at the
 * linear address.  DS, ES and SS keep the program's data selector, which
 * the compiled code relies on.
 *
 * The linear address is handed to each asm statement as a memory operand,
 * so the compiler may address it in any form (a register plus a
 * displacement, in an unrolled loop); the statement adds the FS override.
 * The statements are volatile and clobber "memory": the access may reach a
 * device (video memory, the BIOS data area) or memory the compiler also
 * sees through ordinary pointers, so it is neither dropped, merged nor moved
 * across other memory accesses.
 */
#ifndef PLATFORM_DOS32_HW_BINDING_H
#define PLATFORM_DOS32_HW_BINDING_H

#include <stdint.h>

#if PLATFORM_16BIT
#error "the dos32 binding is the 32-bit model"
#endif

#define DOS32_AT(type, linear) (*(volatile type *)(uintptr_t)(linear))

static inline void window_put8(uint32_t linear, uint8_t value)
{
    __asm__ volatile("movb %b1, %%fs:%0" : "=m"(DOS32_AT(uint8_t, linear)) : "qi"(value) : "memory");
}

static inline void window_put16(uint32_t linear, uint16_t value)
{
    __asm__ volatile("movw %w1, %%fs:%0" : "=m"(DOS32_AT(uint16_t, linear)) : "ri"(value) : "memory");
}

static inline void window_put32(uint32_t linear, uint32_t value)
{
    __asm__ volatile("movl %1, %%fs:%0" : "=m"(DOS32_AT(uint32_t, linear)) : "ri"(value) : "memory");
}

static inline uint8_t window_get8(uint32_t linear)
{
    uint8_t value;
    __asm__ volatile("movb %%fs:%1, %b0" : "=q"(value) : "m"(DOS32_AT(uint8_t, linear)) : "memory");
    return value;
}

static inline uint16_t window_get16(uint32_t linear)
{
    uint16_t value;
    __asm__ volatile("movw %%fs:%1, %w0" : "=r"(value) : "m"(DOS32_AT(uint16_t, linear)) : "memory");
    return value;
}

static inline uint32_t window_get32(uint32_t linear)
{
    uint32_t value;
    __asm__ volatile("movl %%fs:%1, %0" : "=r"(value) : "m"(DOS32_AT(uint32_t, linear)) : "memory");
    return value;
}

#endif

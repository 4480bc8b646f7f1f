/*
 * The hardware access layer: the only code that touches conventional
 * memory, I/O ports and real-mode software interrupts.  Everything above it
 * is written against these operations.
 *
 * Two address models exist, chosen by the build:
 *  - PLATFORM_16BIT unset: 32-bit linear addresses reached through the video
 *    window (a segment register holding `video_selector`), and the DPMI
 *    real-mode call structure as the register block;
 *  - PLATFORM_16BIT set: far addresses (segment in the high 16 bits, offset in
 *    the low 16 bits), no window, and a 16-bit register block.
 *
 * The binding header pulled in below supplies the accesses "through the
 * window" (window_put8 ... window_get32) as inline functions, so that the
 * drawing loops pay nothing beyond the store and its address.
 */
#ifndef PLATFORM_HW_H
#define PLATFORM_HW_H

#include <stdint.h>

#ifdef __cplusplus
#define PLATFORM_EXTERN_C_BEGIN extern "C" {
#define PLATFORM_EXTERN_C_END }
#else
#define PLATFORM_EXTERN_C_BEGIN
#define PLATFORM_EXTERN_C_END
#endif

#if defined(__cplusplus)
#define PLATFORM_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define PLATFORM_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

PLATFORM_EXTERN_C_BEGIN

#if PLATFORM_16BIT

/* Far address A000h:0000h, the mode 13h frame. */
#define VIDEO_BASE ((uint32_t)0xA0000000UL)

/* Register block of the real-mode gateway: loaded before the interrupt,
 * rewritten after it, with the carry flag and the whole flags word. */
typedef struct interrupt_regs {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
    uint16_t si;
    uint16_t di;
    uint16_t carry;
    uint16_t flags;
} interrupt_regs;

PLATFORM_STATIC_ASSERT(sizeof(interrupt_regs) == 16, "eight consecutive 16-bit fields");

/* Executes software interrupt `vector` with the block's registers and
 * returns the AX the service left. */
uint16_t call_real_interrupt(uint16_t vector, interrupt_regs *regs);

#else

/* Linear address 0xA0000, the mode 13h frame. */
#define VIDEO_BASE ((uint32_t)0x000A0000UL)

/* The DPMI real-mode call structure (function 0300h), 50 bytes. */
#define PLATFORM_REG32(name32, name16)                                                                       \
    union {                                                                                                  \
        uint32_t name32;                                                                                     \
        uint16_t name16;                                                                                     \
    }

typedef struct __attribute__((packed)) interrupt_regs {
    PLATFORM_REG32(edi, di);
    PLATFORM_REG32(esi, si);
    PLATFORM_REG32(ebp, bp);
    uint32_t reserved;
    PLATFORM_REG32(ebx, bx);
    PLATFORM_REG32(edx, dx);
    PLATFORM_REG32(ecx, cx);
    PLATFORM_REG32(eax, ax);
    uint16_t flags;
    uint16_t es;
    uint16_t ds;
    uint16_t fs;
    uint16_t gs;
    uint16_t ip;
    uint16_t cs;
    uint16_t sp;
    uint16_t ss;
} interrupt_regs;

#undef PLATFORM_REG32

PLATFORM_STATIC_ASSERT(sizeof(interrupt_regs) == 50, "DPMI real-mode call structure is 50 bytes");
PLATFORM_STATIC_ASSERT(__builtin_offsetof(interrupt_regs, eax) == 0x1C, "EAX at 1Ch");
PLATFORM_STATIC_ASSERT(__builtin_offsetof(interrupt_regs, flags) == 0x20, "flags at 20h");
PLATFORM_STATIC_ASSERT(__builtin_offsetof(interrupt_regs, sp) == 0x2E, "SP at 2Eh");
PLATFORM_STATIC_ASSERT(__builtin_offsetof(interrupt_regs, ss) == 0x30, "SS at 30h");

/* Data selector with base 0 and limit 4 GB, provided before main runs. */
extern uint16_t video_selector;

/* DPMI error code of the last refused gateway call. */
extern uint16_t dpmi_last_error;

/* Runs real-mode interrupt `vector` through DPMI function 0300h.
 * Returns 0, or -1 when the host refused the call. */
int call_real_interrupt(uint32_t vector, interrupt_regs *regs);

#endif

/* One access of the given width at `address`, after select_window. */
void poke8(uint32_t address, uint8_t value);
void poke16(uint32_t address, uint16_t value);
void poke32(uint32_t address, uint32_t value);
uint8_t peek8(uint32_t address);
uint16_t peek16(uint32_t address);
uint32_t peek32(uint32_t address);

/* One byte-wide I/O instruction each. */
void port_out8(uint16_t port, uint8_t value);
uint8_t port_in8(uint16_t port);

PLATFORM_EXTERN_C_END

/* window_put8/16/32 and window_get8/16/32: accesses through the window
 * without loading it; and the block operations, each the fastest form the
 * processor has:
 *   window_fill(address, count, value)         count bytes set to value;
 *   window_fill_rows(address, count, rows, stride, value)  `rows` such
 *                                              fills, each `stride` bytes
 *                                              after the one before;
 *   window_copy_in(address, source, count)     from the program's memory;
 *   window_copy_out(destination, address, count)  to the program's memory;
 *   window_move(destination, source, count)    within the window, as memmove;
 *   window_copy_rows(destination, destination_stride, source, source_stride,
 *                    count, rows)              `rows` rows of count bytes,
 *                                              each its stride after the
 *                                              one before, the first row
 *                                              first (a rectangle,
 *                                              forwards: as through a
 *                                              temporary only where no
 *                                              row's destination lies
 *                                              after its source);
 *   window_store_column(address, count, stride, value)  count > 0 bytes
 *                                              set to value, each `stride`
 *                                              after the one before.
 * In the 16-bit model a block lies inside the 64 KB of its address's
 * segment.  The DOS bindings add, each announced by its macro, loops the
 * surfaces use where both ends are in the window:
 *   window_step_line (PLATFORM_WINDOW_STEP_LINE)   a line's passes;
 *   window_carry_line (PLATFORM_WINDOW_CARRY_LINE)  a line's passes by a
 *                                              fraction's carry (the
 *                                              simulated PC's too, so
 *                                              that its lines are theirs);
 *   window_copy_masked (PLATFORM_WINDOW_COPY_MASKED)  rows copied past a
 *                                              transparent colour.
 * And runs of single accesses with the window loaded once, for a glyph's
 * or a circle's pixels: window_hold(address) or window_hold_at(&address)
 * gives the held offset of the address (loading FS with its segment in
 * the 16-bit model; window_hold_surface(&window_base) for a surface's
 * first pixel, at an offset the binding may know), at which, stepped
 * within the segment,
 * window_put8_held(offset, value) and window_get8_held(offset) access the
 * window naming no memory the compiler sees; window_put16_held and
 * window_put32_held store two and four bytes at once (a glyph row's runs). */
#include "hw_binding.h"

/* select_window: loads the video window register (does nothing in the
 * 16-bit model).  A DOS binding supplies it inline
 * (PLATFORM_SELECT_WINDOW_INLINE): one instruction or none, which the
 * drawing code would otherwise pay a call and the registers the call may
 * change for. */
#if !PLATFORM_SELECT_WINDOW_INLINE
PLATFORM_EXTERN_C_BEGIN
void select_window(void);
PLATFORM_EXTERN_C_END
#endif

#endif

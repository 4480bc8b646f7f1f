/*
 * Real-mode binding: an access "through the window" is one access through
 * FS, loaded from the far address's segment half, at its offset half.  There
 * is no window to select, so every access loads FS itself; DS, ES and SS keep
 * the values the compiled code relies on (all three equal CS in a .COM).
 *
 * The code runs in real mode with 32-bit address arithmetic (gcc -m16), so
 * the offset goes into a 32-bit register whose high half is zero: the
 * effective address then stays inside the segment's 64 KB limit.
 *
 * The block operations are string instructions with 32-bit addressing
 * (ECX, ESI, EDI): MOVS reads through FS by a segment override, or through
 * DS from the program's memory, and writes, like STOS, through ES, which
 * holds the destination's segment for the instruction and the program's
 * own again afterwards.  A block stays inside its segment.
 */
#ifndef PLATFORM_DOS16_HW_BINDING_H
#define PLATFORM_DOS16_HW_BINDING_H

#include <stdint.h>

/* Every segment is reachable by loading it, and each window access loads
 * its own: nothing to select. */
#define PLATFORM_SELECT_WINDOW_INLINE 1
static inline void select_window(void) { }

static inline uint16_t dos16_far_segment(uint32_t address) { return (uint16_t)(address >> 16); }
/* Surfaces live in DOS blocks of their own outside the program's segment
 * (surface_memory.cpp, over far_memory.h), reached through the window by
 * far address (gfx/surface.cpp). */
#define PLATFORM_SURFACES_ON_HEAP 0
#define PLATFORM_SURFACES_IN_WINDOW 1
#ifdef __cplusplus
extern "C" {
#endif
/* The far address of `bytes` zeroed bytes (up to 64 KB), or 0 when DOS has
 * no block that large; surface_memory_give_back returns them. */
uint32_t surface_memory_take(uint32_t bytes);
void surface_memory_give_back(uint32_t far_address);
#ifdef __cplusplus
}
#endif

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

/* Runs of accesses inside one segment with FS loaded once: window_hold
 * loads it with the segment of `address` and returns the offset, which the
 * held accesses take and the caller may step within the segment.  They
 * name no memory the compiler sees (the address is an address operand, not
 * a memory one), so what it keeps in registers around them (a surface's
 * size, a glyph's rows) stays there; being volatile they keep their order
 * among the window's accesses. */
static inline uint32_t window_hold(uint32_t address)
{
    __asm__ volatile("movw %w0, %%fs" : : "r"(dos16_far_segment(address)));
    return dos16_far_offset(address);
}

/* window_hold of the far address kept at `address`: FS loaded from its
 * segment half in memory, one instruction. */
static inline uint32_t window_hold_at(const uint32_t *address)
{
    __asm__ volatile("movw 2+%0, %%fs" : : "m"(*address));
    return dos16_far_offset(*address);
}

/* window_hold_at of a surface's window_base: its pixels begin their own
 * segment (a DOS block from far_alloc, or the frame at A000h:0000h), so the
 * held offset of its first pixel is 0 and needs no load. */
static inline uint32_t window_hold_surface(const uint32_t *window_base)
{
    __asm__ volatile("movw 2+%0, %%fs" : : "m"(*window_base));
    return 0;
}

static inline void window_put8_held(uint32_t offset, uint8_t value)
{
    __asm__ volatile("movb %b1, %%fs:%a0" : : "p"(offset), "qi"(value));
}

static inline void window_put16_held(uint32_t offset, uint16_t value)
{
    __asm__ volatile("movw %w1, %%fs:%a0" : : "p"(offset), "r"(value));
}

static inline void window_put32_held(uint32_t offset, uint32_t value)
{
    __asm__ volatile("movl %1, %%fs:%a0" : : "p"(offset), "r"(value));
}

static inline uint8_t window_get8_held(uint32_t offset)
{
    uint32_t value; /* widened, so that any register takes it */
    __asm__ volatile("movzbl %%fs:%a1, %0" : "=r"(value) : "p"(offset));
    return (uint8_t)value;
}

/* The bytes before the first doubleword boundary at or after `offset`, at
 * most `count`. */
static inline uint32_t dos16_head_bytes(uint32_t offset, uint32_t count)
{
    uint32_t head = (0u - offset) & 3u;
    return head < count ? head : count;
}

/* The string instructions' operands are registers: PUSH moves ESP.  One
 * statement: the bytes up to a doubleword boundary, the doublewords, the
 * bytes after them, with ES loaded once. */
static inline void dos16_fill_in(uint16_t segment, uint32_t offset, uint32_t count, uint8_t value)
{
    uint32_t scratch;
    __asm__ volatile("pushw %%es\n\t"
                     "movw %w[segment], %%es\n\t"
                     "movl %%edi, %%ecx\n\t"
                     "negl %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "cmpl %%edx, %%ecx\n\t"
                     "jbe 1f\n\t"
                     "movl %%edx, %%ecx\n"
                     "1:\tsubl %%ecx, %%edx\n\t"
                     "addr32 rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "addr32 rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "popw %%es"
                     : "+D"(offset), "+d"(count), "=&c"(scratch)
                     : "a"(value * 0x01010101u), [segment] "r"(segment)
                     : "memory", "cc");
}

static inline void window_fill(uint32_t address, uint32_t count, uint8_t value)
{
    dos16_fill_in(dos16_far_segment(address), dos16_far_offset(address), count, value);
}

/* window_fill at the offset `at` of a surface whose window_base is at
 * `window_base` (its pixels begin their own segment, see
 * window_hold_surface): the segment is loaded from memory. */
static inline void window_fill_surface(const uint32_t *window_base, uint32_t at, uint32_t count,
                                       uint8_t value)
{
    dos16_fill_in(dos16_far_segment(*window_base), at, count, value);
}

/* The rows lie in the segment of `address`, as one block does.  With a
 * stride that is a multiple of 4 every row has the same bytes before its
 * first doubleword boundary and after its last, so ES is loaded once and
 * each row costs a few instructions beside its REP STOSD: 5 when the rows
 * are doubleword-aligned at both ends, 11 otherwise.  ES is kept in a
 * register, not pushed, so that the counts may be memory operands
 * addressed by ESP.  Another stride fills row by row. */
static inline void window_fill_rows(uint32_t address, uint32_t count, uint32_t rows, uint32_t stride,
                                    uint8_t value)
{
    if (count == 0 || rows == 0)
        return;
    if (stride % 4 != 0) {
        for (; rows > 0; rows--, address += stride)
            window_fill(address, count, value);
        return;
    }
    const uint32_t head = dos16_head_bytes(address, count), words = (count - head) >> 2;
    const uint32_t tail = (count - head) & 3u, skip = stride - count;
    uint32_t offset = dos16_far_offset(address), scratch;
    uint16_t saved_es;
    if (__builtin_constant_p(rows) && rows == 2) {  // a disc's pair of rows: no count
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %w[segment], %%es\n\t"
                         "movl %[head], %%ecx\n\t"
                         "addr32 rep stosb\n\t"
                         "movl %[words], %%ecx\n\t"
                         "addr32 rep stosl\n\t"
                         "movl %[tail], %%ecx\n\t"
                         "addr32 rep stosb\n\t"
                         "addl %[skip], %%edi\n\t"
                         "movl %[head], %%ecx\n\t"
                         "addr32 rep stosb\n\t"
                         "movl %[words], %%ecx\n\t"
                         "addr32 rep stosl\n\t"
                         "movl %[tail], %%ecx\n\t"
                         "addr32 rep stosb\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(offset), "=&c"(scratch), [saved] "=&r"(saved_es)
                         : "a"(value * 0x01010101u), [segment] "r"(dos16_far_segment(address)),
                           [head] "g"(head), [words] "g"(words), [tail] "g"(tail), [skip] "g"(skip)
                         : "memory", "cc");
        return;
    }
    if (((address | count) & 3u) == 0) { /* aligned at both ends */
        const uint32_t aligned_words = count >> 2;
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %w[segment], %%es\n"
                         "1:\tmovl %[words], %%ecx\n\t"
                         "addr32 rep stosl\n\t"
                         "addl %[skip], %%edi\n\t"
                         "decl %[rows]\n\t"
                         "jnz 1b\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(offset), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
                         : "a"(value * 0x01010101u), [segment] "r"(dos16_far_segment(address)),
                           [words] "g"(aligned_words), [skip] "g"(skip)
                         : "memory", "cc");
        return;
    }
    __asm__ volatile("movw %%es, %w[saved]\n\t"
                     "movw %w[segment], %%es\n"
                     "1:\tmovl %[head], %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "movl %[words], %%ecx\n\t"
                     "addr32 rep stosl\n\t"
                     "movl %[tail], %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "addl %[skip], %%edi\n\t"
                     "decl %[rows]\n\t"
                     "jnz 1b\n\t"
                     "movw %w[saved], %%es"
                     : "+D"(offset), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
                     : "a"(value * 0x01010101u), [segment] "r"(dos16_far_segment(address)), [head] "g"(head),
                       [words] "g"(words), [tail] "g"(tail), [skip] "g"(skip)
                     : "memory", "cc");
}

/* Two rows of `count` > 0 bytes set to `four`'s (the colour in each of its
 * bytes) from `address`, the second starting `skip` bytes after the first
 * ends, both in the segment of `block` (its surface's window_base, whose
 * segment a loop works out once; a disc's rows cy - dy and cy + dy,
 * doubleword-aligned alike: skip + count is a multiple of 4).  The bytes
 * up to the first doubleword boundary are worked out once for both rows;
 * ES is loaded for the pair.  Four registers only (the rest in memory),
 * which leave the caller's stepping its own. */
#define PLATFORM_WINDOW_FILL_PAIR 1
static inline void window_fill_pair(uint32_t block, uint32_t address, uint32_t count, uint32_t skip,
                                    uint32_t four)
{
    uint32_t offset = dos16_far_offset(address), scratch, head;
    uint16_t saved_es;
    __asm__ volatile("movw %%es, %[saved]\n\t"
                     "movw %w[segment], %%es\n\t"
                     "movl %%edi, %%ecx\n\t"
                     "negl %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "cmpl %%edx, %%ecx\n\t"
                     "jbe 1f\n\t"
                     "movl %%edx, %%ecx\n"
                     "1:\tsubl %%ecx, %%edx\n\t"
                     "movl %%ecx, %[head]\n\t"
                     "addr32 rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "addr32 rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "addl %[skip], %%edi\n\t"
                     "movl %[head], %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "addr32 rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "addr32 rep stosb\n\t"
                     "movw %[saved], %%es"
                     : "+D"(offset), "+d"(count), "=&c"(scratch), [head] "=m"(head), [saved] "=m"(saved_es)
                     : "a"(four), [segment] "rm"(dos16_far_segment(block)), [skip] "g"(skip)
                     : "memory", "cc");
}

/* The passes of a line's error stepping (gfx/shapes.h, walk_line) with a
 * pen that steps a far address: each pass stores `value` at it, then,
 * when e >= 0, takes the minor step and e -= twice_major, then the major
 * step and e += twice_minor.  The caller holds e below twice_major at
 * every test, so there is at most one minor step a pass and the two steps
 * of a pass with one are a single addition.  FS is loaded once: the pixels
 * lie in one segment, and the offset steps in a 32-bit register (only the
 * stored-at offsets need lie within the segment).  The flags of each
 * pass's last addition are the next pass's test (MOV and LOOP leave them),
 * so a pass is five instructions.  Returns the far address after the last
 * pass, as adding the steps to `address` gives it; passes > 0. */
#define PLATFORM_WINDOW_STEP_LINE 1
static inline uint32_t window_step_line(uint32_t address, uint32_t passes, int32_t e, int32_t twice_major,
                                        int32_t twice_minor, int32_t major_step, int32_t minor_step,
                                        uint8_t value)
{
    const int32_t both_steps = major_step + minor_step, both_changes = twice_minor - twice_major;
    uint32_t offset = dos16_far_offset(address);
    __asm__ volatile(
        "movw %w[segment], %%fs\n\t"
        "testl %[e], %[e]\n"
        "1:\tmovb %[value], %%fs:(%[at])\n\t"
        "js 2f\n\t"
        "addl %[both_steps], %[at]\n\t"
        "addl %[both_changes], %[e]\n\t"
        "loopl 1b\n\t"
        "jmp 3f\n"
        "2:\taddl %[major_step], %[at]\n\t"
        "addl %[twice_minor], %[e]\n\t"
        "loopl 1b\n"
        "3:"
        : [at] "+r"(offset), [e] "+r"(e), "+c"(passes)
        : [segment] "r"(dos16_far_segment(address)), [value] "q"(value), [both_steps] "g"(both_steps),
          [both_changes] "g"(both_changes), [major_step] "g"(major_step), [twice_minor] "g"(twice_minor)
        : "memory", "cc");
    return (address & 0xFFFF0000u) + offset;
}

/* The quotient of (high << 32 | low) / divisor rounded up; the caller
 * keeps high below divisor, so that the quotient fits in 32 bits. */
static inline uint32_t dos16_divide_up(uint32_t high, uint32_t low, uint32_t divisor)
{
    uint32_t quotient, remainder;
    __asm__("divl %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : "a"(low), "d"(high), [divisor] "rm"(divisor)
            : "cc");
    return quotient + (remainder != 0);
}

/* The passes of a line's error stepping (gfx/shapes.h, walk_line) as
 * carry-stepping, for 0 <= minor <= major <= 46340 and e as walk_line has
 * it at a pass (2 minor - 2 major <= e < 2 minor): the decision is a
 * 32-bit fraction, u = e + 2 major - 2 minor scaled from [0, 2 major) to
 * [0, 2^32) and rounded up, to which each pass adds minor / major of 2^32,
 * also rounded up; the carry out of that addition is e >= 0.  The
 * rounding gains less than one unit a pass, and the exact values lie on a
 * grid 2^31 / major apart, so while (passes + 1) major <= 2^31, which
 * major <= 46340 ensures, it never moves a carry: walk_line's decisions.  A steep line's minor step is
 * one byte, which ADC (or SBB) takes with the major step: three
 * instructions a pass, store, ADD, ADC.  A shallow line's major step is
 * one byte, which the store's displacement takes (sixteen passes at 1..16
 * or -1..-16 from the register, then one step of 16): four a pass with a
 * minor step, three without, store, ADD, JNC (ADD).  Sixteen passes to a
 * block, ended by DEC and JNZ (LOOP does not reach back that far), the
 * first block entered at its pass 16 - passes % 16 (each pass's code is
 * the same size).  The pixels lie in one segment: FS is loaded once, and
 * the offset steps in a 32-bit register (only the stored-at offsets need
 * lie within the segment).  Returns the far address after the last pass;
 * passes > 0. */
#define PLATFORM_WINDOW_CARRY_LINE 1
static inline uint32_t window_carry_line(uint32_t address, uint32_t passes, int32_t e, int32_t major,
                                         int32_t minor, int32_t major_step, int32_t minor_step, uint8_t value)
{
    uint32_t fraction = 0xFFFFFFFFu, step = 0xFFFFFFFFu; /* a diagonal: every pass carries */
    if (minor != major) {
        const uint32_t u = (uint32_t)(e + 2 * major - 2 * minor);
        fraction = u == (uint32_t)major ? 0x80000000u /* at the start */
                                        : dos16_divide_up(u >> 1, u << 31, (uint32_t)major);
        step = dos16_divide_up((uint32_t)minor, 0, (uint32_t)major);
    }
    uint32_t skip = (0u - passes) & 15u, blocks = (passes + 15u) >> 4;
    uint32_t linear = dos16_far_offset(address); /* stepped in 32 bits, FS loaded once */
    __asm__ volatile("movw %w0, %%fs" : : "r"(dos16_far_segment(address)));
    if (minor_step == 1 || minor_step == -1) {
        if (minor_step == 1)
            __asm__ volatile(
                "imull $(2f-1f), %[skip], %[skip]\n\t"
                "addl $1f, %[skip]\n\t"
                "jmp *%[skip]\n"
                "1:\tmovb %[value], %%fs:(%[at])\n\t"
                "addl %[step], %[fraction]\n\t"
                "adcl %[major_step], %[at]\n"
                "2:\t.rept 15\n\t"
                "movb %[value], %%fs:(%[at])\n\t"
                "addl %[step], %[fraction]\n\t"
                "adcl %[major_step], %[at]\n\t"
                ".endr\n\t"
                "decl %[blocks]\n\t"
                "jnz 1b"
                : [at] "+r"(linear), [fraction] "+r"(fraction), [blocks] "+r"(blocks), [skip] "+r"(skip)
                : [value] "q"(value), [step] "g"(step), [major_step] "g"(major_step)
                : "memory", "cc");
        else
            __asm__ volatile(
                "imull $(2f-1f), %[skip], %[skip]\n\t"
                "addl $1f, %[skip]\n\t"
                "jmp *%[skip]\n"
                "1:\tmovb %[value], %%fs:(%[at])\n\t"
                "addl %[step], %[fraction]\n\t"
                "sbbl %[back], %[at]\n"
                "2:\t.rept 15\n\t"
                "movb %[value], %%fs:(%[at])\n\t"
                "addl %[step], %[fraction]\n\t"
                "sbbl %[back], %[at]\n\t"
                ".endr\n\t"
                "decl %[blocks]\n\t"
                "jnz 1b"
                : [at] "+r"(linear), [fraction] "+r"(fraction), [blocks] "+r"(blocks), [skip] "+r"(skip)
                : [value] "q"(value), [step] "g"(step), [back] "g"(-major_step)
                : "memory", "cc");
        return (address & 0xFFFF0000u) + linear;
    }
    linear -= (uint32_t)(major_step * (int32_t)(skip + 1)); /* pass `skip` at its displacement */
    if (major_step == 1)
        __asm__ volatile(
            "imull $(2f-1f), %[skip], %[skip]\n\t"
            "addl $1f, %[skip]\n\t"
            "jmp *%[skip]\n"
            "1:\tmovb %[value], %%fs:1(%[at])\n\t"
            "addl %[step], %[fraction]\n\t"
            "jnc 3f\n\t"
            "addl %[minor_step], %[at]\n"
            "3:\n"
            "2:\t.irp d,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n\t"
            "movb %[value], %%fs:\\d(%[at])\n\t"
            "addl %[step], %[fraction]\n\t"
            "jnc 3f\n\t"
            "addl %[minor_step], %[at]\n"
            "3:\n\t"
            ".endr\n\t"
            "addl $16, %[at]\n\t"
            "decl %[blocks]\n\t"
            "jnz 1b"
            : [at] "+r"(linear), [fraction] "+r"(fraction), [blocks] "+r"(blocks), [skip] "+r"(skip)
            : [value] "q"(value), [step] "g"(step), [minor_step] "g"(minor_step)
            : "memory", "cc");
    else
        __asm__ volatile(
            "imull $(2f-1f), %[skip], %[skip]\n\t"
            "addl $1f, %[skip]\n\t"
            "jmp *%[skip]\n"
            "1:\tmovb %[value], %%fs:-1(%[at])\n\t"
            "addl %[step], %[fraction]\n\t"
            "jnc 3f\n\t"
            "addl %[minor_step], %[at]\n"
            "3:\n"
            "2:\t.irp d,-2,-3,-4,-5,-6,-7,-8,-9,-10,-11,-12,-13,-14,-15,-16\n\t"
            "movb %[value], %%fs:\\d(%[at])\n\t"
            "addl %[step], %[fraction]\n\t"
            "jnc 3f\n\t"
            "addl %[minor_step], %[at]\n"
            "3:\n\t"
            ".endr\n\t"
            "subl $16, %[at]\n\t"
            "decl %[blocks]\n\t"
            "jnz 1b"
            : [at] "+r"(linear), [fraction] "+r"(fraction), [blocks] "+r"(blocks), [skip] "+r"(skip)
            : [value] "q"(value), [step] "g"(step), [minor_step] "g"(minor_step)
            : "memory", "cc");
    return (address & 0xFFFF0000u) + linear + (uint32_t)major_step;
}

/* `rows` rows of `count` pixels copied from `source` to `destination`,
 * both far addresses whose rows lie in their segments, forwards, each row
 * `source_stride` and `destination_stride` bytes after the one before,
 * every pixel equal to `transparent` left out.  Each row is scanned for
 * runs with ES on the source's segment: REPE SCASB passes over the
 * transparent pixels, REPNE SCASB finds where the opaque run after them
 * ends, and REP MOVSB copies that run from FS to ES loaded with the
 * destination's segment for it; so a pixel costs one instruction when
 * transparent and two when not, beside about fourteen for each run.  The
 * run is read by its scan before any of it is written, and the rows only
 * go forwards.  The counts are memory operands (ESP is not moved). */
#define PLATFORM_WINDOW_COPY_MASKED 1
static inline void window_copy_masked(uint32_t destination_address, uint32_t source_address, uint32_t count,
                                      uint32_t rows, uint32_t destination_stride, uint32_t source_stride,
                                      uint8_t transparent)
{
    if (count == 0 || rows == 0)
        return;
    const uint16_t to_segment = dos16_far_segment(destination_address);
    const uint16_t from_segment = dos16_far_segment(source_address);
    /* EDX: the destination's offset less the source's, the same along a
     * row; EBX: the source row's end. */
    const uint32_t distance_change = destination_stride - source_stride, source_skip = source_stride - count;
    uint32_t source = dos16_far_offset(source_address);
    uint32_t distance = dos16_far_offset(destination_address) - source, row_end = source + count;
    uint32_t left = rows, scratch, run;
    uint16_t saved_es;
    __asm__ volatile("movw %%es, %[saved]\n\t"
                     "movw %[from_segment], %%fs\n"
                     "1:\tmovw %[from_segment], %%es\n\t"
                     "movl %[count], %%ecx\n"
                     "2:\taddr32 repe scasb\n\t" /* past the transparent pixels */
                     "je 4f\n\t"                 /* the row ended in them */
                     "leal -1(%%edi), %%esi\n\t"
                     "addr32 repne scasb\n\t" /* past the opaque run */
                     "movw %[to_segment], %%es\n\t"
                     "jne 3f\n\t" /* the run reaches the row's end */
                     "leal -1(%%edi), %%ecx\n\t"
                     "subl %%esi, %%ecx\n\t"
                     "leal (%%esi,%%edx), %%edi\n\t"
                     "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "movw %[from_segment], %%es\n\t"
                     "leal 1(%%esi), %%edi\n\t" /* past the transparent pixel */
                     "movl %%ebx, %%ecx\n\t"
                     "subl %%edi, %%ecx\n\t"
                     "jnz 2b\n\t"
                     "jmp 4f\n"
                     "3:\tmovl %%edi, %%ecx\n\t"
                     "subl %%esi, %%ecx\n\t"
                     "leal (%%esi,%%edx), %%edi\n\t"
                     "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n"
                     "4:\tmovl %%ebx, %%edi\n\t" /* the next row */
                     "addl %[source_skip], %%edi\n\t"
                     "addl %[source_stride], %%ebx\n\t"
                     "addl %[distance_change], %%edx\n\t"
                     "decl %[left]\n\t"
                     "jnz 1b\n\t"
                     "movw %[saved], %%es"
                     : "+D"(source), "+d"(distance), "+b"(row_end), "=&S"(run),
                       "=&c"(scratch), [left] "+m"(left), [saved] "=m"(saved_es)
                     : "a"(transparent), [to_segment] "m"(to_segment), [from_segment] "m"(from_segment),
                       [count] "m"(count), [source_skip] "m"(source_skip), [source_stride] "m"(source_stride),
                       [distance_change] "m"(distance_change)
                     : "memory", "cc");
}

/* From the program's memory (DS) to the window. */
static inline void window_copy_in(uint32_t address, const void *source, uint32_t count)
{
    const uint8_t *from = (const uint8_t *)source;
    uint32_t head = dos16_head_bytes(address, count);
    for (uint32_t i = 0; i < head; i++)
        window_put8(address++, *from++);
    count -= head;
    uint32_t offset = dos16_far_offset(address), words = count >> 2;
    __asm__ volatile("pushw %%es\n\t"
                     "movw %w[segment], %%es\n\t"
                     "addr32 rep movsl\n\t"
                     "popw %%es"
                     : "+D"(offset), "+S"(from), "+c"(words)
                     : [segment] "r"(dos16_far_segment(address))
                     : "memory");
    address += count & ~3u;
    for (uint32_t i = 0; i < (count & 3u); i++)
        window_put8(address++, *from++);
}

/* From the window (FS) to the program's memory (ES, which is DS). */
static inline void window_copy_out(void *destination, uint32_t address, uint32_t count)
{
    uint8_t *to = (uint8_t *)destination;
    uint32_t head = dos16_head_bytes((uint32_t)(uintptr_t)to, count);
    for (uint32_t i = 0; i < head; i++)
        *to++ = window_get8(address++);
    count -= head;
    uint32_t offset = dos16_far_offset(address), words = count >> 2;
    __asm__ volatile("movw %w[segment], %%fs\n\t"
                     "addr32 rep movsl %%fs:(%%esi), %%es:(%%edi)"
                     : "+D"(to), "+S"(offset), "+c"(words)
                     : [segment] "r"(dos16_far_segment(address))
                     : "memory");
    address += count & ~3u;
    for (uint32_t i = 0; i < (count & 3u); i++)
        *to++ = window_get8(address++);
}

static inline uint32_t dos16_linear(uint32_t address)
{
    return ((uint32_t)dos16_far_segment(address) << 4) + dos16_far_offset(address);
}

/* Within the window: FS to ES.  A destination above the source and
 * overlapping it is copied from the last byte down, with the direction flag
 * set for that and cleared again. */
static inline void window_move(uint32_t destination, uint32_t source, uint32_t count)
{
    uint32_t to = dos16_linear(destination), from = dos16_linear(source);
    if (to > from && to - from < count) {
        uint32_t last_to = dos16_far_offset(destination) + count - 1;
        uint32_t last_from = dos16_far_offset(source) + count - 1;
        __asm__ volatile(
            "movw %[from_segment], %%fs\n\t"
            "pushw %%es\n\t"
            "movw %[to_segment], %%es\n\t"
            "std\n\t"
            "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
            "cld\n\t"
            "popw %%es"
            : "+D"(last_to), "+S"(last_from), "+c"(count)
            : [from_segment] "r"(dos16_far_segment(source)), [to_segment] "r"(dos16_far_segment(destination))
            : "memory");
        return;
    }
    uint32_t head = dos16_head_bytes(destination, count);
    for (uint32_t i = 0; i < head; i++)
        window_put8(destination++, window_get8(source++));
    count -= head;
    uint32_t to_offset = dos16_far_offset(destination), from_offset = dos16_far_offset(source);
    uint32_t words = count >> 2;
    __asm__ volatile(
        "movw %[from_segment], %%fs\n\t"
        "pushw %%es\n\t"
        "movw %[to_segment], %%es\n\t"
        "addr32 rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
        "popw %%es"
        : "+D"(to_offset), "+S"(from_offset), "+c"(words)
        : [from_segment] "r"(dos16_far_segment(source)), [to_segment] "r"(dos16_far_segment(destination))
        : "memory");
    destination += count & ~3u;
    source += count & ~3u;
    for (uint32_t i = 0; i < (count & 3u); i++)
        window_put8(destination++, window_get8(source++));
}

/* `rows` rows of `count` bytes within the window, forwards (FS to ES),
 * each row `destination_stride` and `source_stride` bytes after the one
 * before and lying in its address's segment, each copied as window_move
 * copies it when the destination is not after the source.  With a
 * destination stride that is a multiple of 4 every row has the same bytes
 * before its first doubleword boundary and after its last, so the
 * segments are loaded once and each row costs five instructions beside
 * its REP MOVSD when the rows are doubleword-aligned at both ends, eleven
 * otherwise.  With another stride the first row is split so and the
 * others the same way, so that some of their doublewords are unaligned:
 * the same instructions, a little slower on a 386.  Rows of fewer than
 * four bytes are one REP MOVSB each. */
static inline void window_copy_rows(uint32_t destination, uint32_t destination_stride, uint32_t source,
                                    uint32_t source_stride, uint32_t count, uint32_t rows)
{
    if (count == 0 || rows == 0)
        return;
    const uint32_t destination_skip = destination_stride - count, source_skip = source_stride - count;
    const uint16_t to_segment = dos16_far_segment(destination), from_segment = dos16_far_segment(source);
    uint32_t to = dos16_far_offset(destination), from = dos16_far_offset(source), scratch;
    uint16_t saved_es;
    if (count < 4) { /* a row is a byte copy */
        __asm__ volatile(
            "movw %%es, %w[saved]\n\t"
            "movw %[to_segment], %%es\n\t"
            "movw %[from_segment], %%fs\n"
            "1:\tmovl %[count], %%ecx\n\t"
            "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
            "addl %[source_skip], %%esi\n\t"
            "addl %[destination_skip], %%edi\n\t"
            "decl %[rows]\n\t"
            "jnz 1b\n\t"
            "movw %w[saved], %%es"
            : "+D"(to), "+S"(from), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
            : [to_segment] "rm"(to_segment), [from_segment] "rm"(from_segment), [count] "g"(count),
              [source_skip] "g"(source_skip), [destination_skip] "g"(destination_skip)
            : "memory", "cc");
        return;
    }
    if (((destination | count) & 3u) == 0) { /* aligned at both ends */
        const uint32_t words = count >> 2;
        __asm__ volatile(
            "movw %%es, %w[saved]\n\t"
            "movw %[to_segment], %%es\n\t"
            "movw %[from_segment], %%fs\n"
            "1:\tmovl %[words], %%ecx\n\t"
            "addr32 rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
            "addl %[source_skip], %%esi\n\t"
            "addl %[destination_skip], %%edi\n\t"
            "decl %[rows]\n\t"
            "jnz 1b\n\t"
            "movw %w[saved], %%es"
            : "+D"(to), "+S"(from), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
            : [to_segment] "rm"(to_segment), [from_segment] "rm"(from_segment), [words] "g"(words),
              [source_skip] "g"(source_skip), [destination_skip] "g"(destination_skip)
            : "memory", "cc");
        return;
    }
    const uint32_t head = dos16_head_bytes(destination, count), words = (count - head) >> 2;
    const uint32_t tail = (count - head) & 3u;
    __asm__ volatile("movw %%es, %w[saved]\n\t"
                     "movw %[to_segment], %%es\n\t"
                     "movw %[from_segment], %%fs\n"
                     "1:\tmovl %[head], %%ecx\n\t"
                     "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "movl %[words], %%ecx\n\t"
                     "addr32 rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "movl %[tail], %%ecx\n\t"
                     "addr32 rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "addl %[source_skip], %%esi\n\t"
                     "addl %[destination_skip], %%edi\n\t"
                     "decl %[rows]\n\t"
                     "jnz 1b\n\t"
                     "movw %w[saved], %%es"
                     : "+D"(to), "+S"(from), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
                     : [to_segment] "rm"(to_segment), [from_segment] "rm"(from_segment), [head] "g"(head),
                       [words] "g"(words), [tail] "g"(tail), [source_skip] "g"(source_skip),
                       [destination_skip] "g"(destination_skip)
                     : "memory", "cc");
}

/* `count` bytes set to `value`, each `stride` bytes after the one before
 * (a column) and all in the segment of `address`: FS loaded once, then
 * three instructions a byte; count > 0. */
static inline void window_store_column(uint32_t address, uint32_t count, uint32_t stride, uint8_t value)
{
    uint32_t offset = dos16_far_offset(address);
    __asm__ volatile("movw %w[segment], %%fs\n"
                     "1:\tmovb %[value], %%fs:(%[at])\n\t"
                     "addl %[stride], %[at]\n\t"
                     "loopl 1b"
                     : [at] "+r"(offset), "+c"(count)
                     : [segment] "r"(dos16_far_segment(address)), [value] "q"(value), [stride] "g"(stride)
                     : "memory", "cc");
}

#endif

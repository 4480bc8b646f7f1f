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
 *
 * The block operations are string instructions: MOVS reads through FS by a
 * segment override, and writes, like STOS, through ES, which holds
 * video_selector for the instruction when it writes to the window.  Moves
 * and copies go by doublewords after the bytes that align the destination.
 */
#ifndef PLATFORM_DOS32_HW_BINDING_H
#define PLATFORM_DOS32_HW_BINDING_H

#include <stdint.h>

#if PLATFORM_16BIT
#error "the dos32 binding is the 32-bit model"
#endif

#define PLATFORM_SELECT_WINDOW_INLINE 1
static inline void select_window(void)
{
    __asm__ volatile("movw %0, %%fs" : : "rm"(video_selector) : "memory");
}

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

/* Runs of accesses with the window as select_window left it: window_hold
 * returns the address, which the held accesses take.  They name no memory
 * the compiler sees (the address is an address operand, not a memory one),
 * so what it keeps in registers around them (a surface's size, a glyph's
 * rows) stays there; being volatile they keep their order among the
 * window's accesses. */
static inline uint32_t window_hold(uint32_t linear) { return linear; }
static inline uint32_t window_hold_at(const uint32_t *linear) { return *linear; }
static inline uint32_t window_hold_surface(const uint32_t *window_base) { return *window_base; }

static inline void window_put8_held(uint32_t linear, uint8_t value)
{
    __asm__ volatile("movb %b1, %%fs:%a0" : : "p"(linear), "qi"(value));
}

static inline void window_put16_held(uint32_t linear, uint16_t value)
{
    __asm__ volatile("movw %w1, %%fs:%a0" : : "p"(linear), "r"(value));
}

static inline void window_put32_held(uint32_t linear, uint32_t value)
{
    __asm__ volatile("movl %1, %%fs:%a0" : : "p"(linear), "r"(value));
}

static inline uint8_t window_get8_held(uint32_t linear)
{
    uint32_t value; /* widened, so that any register takes it */
    __asm__ volatile("movzbl %%fs:%a1, %0" : "=r"(value) : "p"(linear));
    return (uint8_t)value;
}

/* Real-mode segment of the program's image (the start-up's). */
#ifdef __cplusplus
extern "C" uint16_t dos32_image_segment;
#else
extern uint16_t dos32_image_segment;
#endif

/* The linear address through the window of the program's own memory at p:
 * the data selector's base (the image's) plus the offset. */
static inline uint32_t window_address_of(const void *p)
{
    return ((uint32_t)dos32_image_segment << 4) + (uint32_t)(uintptr_t)p;
}

/* Surfaces live on the program's heap, reached through the window at
 * their linear address (gfx/surface.cpp). */
#define PLATFORM_SURFACES_ON_HEAP 1
#define PLATFORM_SURFACES_IN_WINDOW 1
static inline uint32_t surface_window_address(const void *pixels) { return window_address_of(pixels); }

/* The bytes before the first doubleword boundary at or after `address`,
 * at most `count`. */
static inline uint32_t dos32_head_bytes(uint32_t address, uint32_t count)
{
    uint32_t head = (0u - address) & 3u;
    return head < count ? head : count;
}

/* The string instructions' operands are registers: PUSH moves ESP.  One
 * statement: the bytes up to a doubleword boundary, the doublewords, the
 * bytes after them. */
static inline void window_fill(uint32_t linear, uint32_t count, uint8_t value)
{
    uint32_t scratch;
    __asm__ volatile("pushl %%es\n\t"
                     "movw %w[selector], %%es\n\t"
                     "movl %%edi, %%ecx\n\t"
                     "negl %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "cmpl %%edx, %%ecx\n\t"
                     "jbe 1f\n\t"
                     "movl %%edx, %%ecx\n"
                     "1:\tsubl %%ecx, %%edx\n\t"
                     "rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "rep stosb\n\t"
                     "popl %%es"
                     : "+D"(linear), "+d"(count), "=&c"(scratch)
                     : "a"(value * 0x01010101u), [selector] "r"(video_selector)
                     : "memory", "cc");
}

/* window_fill at the offset `at` of the surface whose window_base is at
 * `window_base`. */
static inline void window_fill_surface(const uint32_t *window_base, uint32_t at, uint32_t count,
                                       uint8_t value)
{
    window_fill(*window_base + at, count, value);
}

/* With a stride that is a multiple of 4 every row has the same bytes
 * before its first doubleword boundary and after its last, so ES is loaded
 * once and each row costs a few instructions beside its REP STOSD: 5 when
 * the rows are doubleword-aligned at both ends, 11 otherwise.  ES is kept
 * in a register, not pushed, so that the counts may be memory operands
 * addressed by ESP.  Another stride fills row by row. */
static inline void window_fill_rows(uint32_t linear, uint32_t count, uint32_t rows, uint32_t stride,
                                    uint8_t value)
{
    if (count == 0 || rows == 0)
        return;
    if (stride % 4 != 0) {
        for (; rows > 0; rows--, linear += stride)
            window_fill(linear, count, value);
        return;
    }
    const uint32_t head = dos32_head_bytes(linear, count), words = (count - head) >> 2;
    const uint32_t tail = (count - head) & 3u, skip = stride - count;
    uint32_t scratch;
    uint16_t saved_es;
    if (__builtin_constant_p(rows) && rows == 2) {  // a disc's pair of rows: no count
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %[selector], %%es\n\t"
                         "movl %[head], %%ecx\n\t"
                         "rep stosb\n\t"
                         "movl %[words], %%ecx\n\t"
                         "rep stosl\n\t"
                         "movl %[tail], %%ecx\n\t"
                         "rep stosb\n\t"
                         "addl %[skip], %%edi\n\t"
                         "movl %[head], %%ecx\n\t"
                         "rep stosb\n\t"
                         "movl %[words], %%ecx\n\t"
                         "rep stosl\n\t"
                         "movl %[tail], %%ecx\n\t"
                         "rep stosb\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(linear), "=&c"(scratch), [saved] "=&r"(saved_es)
                         : "a"(value * 0x01010101u), [selector] "m"(video_selector), [head] "g"(head),
                           [words] "g"(words), [tail] "g"(tail), [skip] "g"(skip)
                         : "memory", "cc");
        return;
    }
    if (((linear | count) & 3u) == 0) { /* aligned at both ends */
        const uint32_t aligned_words = count >> 2;
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %[selector], %%es\n"
                         "1:\tmovl %[words], %%ecx\n\t"
                         "rep stosl\n\t"
                         "addl %[skip], %%edi\n\t"
                         "decl %[rows]\n\t"
                         "jnz 1b\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(linear), [rows] "+r"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
                         : "a"(value * 0x01010101u), [selector] "m"(video_selector),
                           [words] "g"(aligned_words), [skip] "g"(skip)
                         : "memory", "cc");
        return;
    }
    __asm__ volatile("movw %%es, %w[saved]\n\t"
                     "movw %[selector], %%es\n"
                     "1:\tmovl %[head], %%ecx\n\t"
                     "rep stosb\n\t"
                     "movl %[words], %%ecx\n\t"
                     "rep stosl\n\t"
                     "movl %[tail], %%ecx\n\t"
                     "rep stosb\n\t"
                     "addl %[skip], %%edi\n\t"
                     "decl %[rows]\n\t"
                     "jnz 1b\n\t"
                     "movw %w[saved], %%es"
                     : "+D"(linear), [rows] "+rm"(rows), "=&c"(scratch), [saved] "=&r"(saved_es)
                     : "a"(value * 0x01010101u), [selector] "m"(video_selector), [head] "g"(head),
                       [words] "g"(words), [tail] "g"(tail), [skip] "g"(skip)
                     : "memory", "cc");
}

/* Two rows of `count` > 0 bytes set to `four`'s (the colour in each of its
 * bytes) from `linear` in the surface at `block`, the second starting
 * `skip` bytes after the first ends (a disc's
 * rows cy - dy and cy + dy, doubleword-aligned alike: skip + count is a
 * multiple of 4).  The bytes up to the first doubleword boundary are
 * worked out once for both rows; ES is loaded for the pair.  Four
 * registers only (the rest in memory), which leave the caller's stepping
 * its own. */
#define PLATFORM_WINDOW_FILL_PAIR 1
static inline void window_fill_pair(uint32_t block, uint32_t linear, uint32_t count, uint32_t skip,
                                    uint32_t four)
{
    (void)block; /* the real-mode binding's segment; one window here */
    uint32_t scratch, head;
    uint16_t saved_es;
    __asm__ volatile("movw %%es, %[saved]\n\t"
                     "movw %[selector], %%es\n\t"
                     "movl %%edi, %%ecx\n\t"
                     "negl %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "cmpl %%edx, %%ecx\n\t"
                     "jbe 1f\n\t"
                     "movl %%edx, %%ecx\n"
                     "1:\tsubl %%ecx, %%edx\n\t"
                     "movl %%ecx, %[head]\n\t"
                     "rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "rep stosb\n\t"
                     "addl %[skip], %%edi\n\t"
                     "movl %[head], %%ecx\n\t"
                     "rep stosb\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "shrl $2, %%ecx\n\t"
                     "rep stosl\n\t"
                     "movl %%edx, %%ecx\n\t"
                     "andl $3, %%ecx\n\t"
                     "rep stosb\n\t"
                     "movw %[saved], %%es"
                     : "+D"(linear), "+d"(count), "=&c"(scratch), [head] "=m"(head), [saved] "=m"(saved_es)
                     : "a"(four), [selector] "m"(video_selector), [skip] "g"(skip)
                     : "memory", "cc");
}

/* The passes of a line's error stepping (gfx/shapes.h, walk_line) with a
 * pen that steps an address: each pass stores `value` at it, then, when
 * e >= 0, takes the minor step and e -= twice_major, then the major step
 * and e += twice_minor.  The caller holds e below twice_major at every
 * test, so there is at most one minor step a pass and the two steps of a
 * pass with one are a single addition.  The flags of each pass's last
 * addition are the next pass's test (MOV and LOOP leave them), so a pass
 * is five instructions: store, branch, two additions, LOOP.  Returns the
 * address after the last pass; passes > 0. */
#define PLATFORM_WINDOW_STEP_LINE 1
static inline uint32_t window_step_line(uint32_t linear, uint32_t passes, int32_t e, int32_t twice_major,
                                        int32_t twice_minor, int32_t major_step, int32_t minor_step,
                                        uint8_t value)
{
    const int32_t both_steps = major_step + minor_step, both_changes = twice_minor - twice_major;
    __asm__ volatile("testl %[e], %[e]\n"
                     "1:\tmovb %[value], %%fs:(%[at])\n\t"
                     "js 2f\n\t"
                     "addl %[both_steps], %[at]\n\t"
                     "addl %[both_changes], %[e]\n\t"
                     "loop 1b\n\t"
                     "jmp 3f\n"
                     "2:\taddl %[major_step], %[at]\n\t"
                     "addl %[twice_minor], %[e]\n\t"
                     "loop 1b\n"
                     "3:"
                     : [at] "+r"(linear), [e] "+r"(e), "+c"(passes)
                     : [value] "q"(value), [both_steps] "g"(both_steps), [both_changes] "g"(both_changes),
                       [major_step] "g"(major_step), [twice_minor] "g"(twice_minor)
                     : "memory", "cc");
    return linear;
}

/* The quotient of (high << 32 | low) / divisor rounded up; the caller
 * keeps high below divisor, so that the quotient fits in 32 bits. */
static inline uint32_t dos32_divide_up(uint32_t high, uint32_t low, uint32_t divisor)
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
 * the same size).  Returns the address after the last pass;
 * passes > 0. */
#define PLATFORM_WINDOW_CARRY_LINE 1
static inline uint32_t window_carry_line(uint32_t linear, uint32_t passes, int32_t e, int32_t major,
                                         int32_t minor, int32_t major_step, int32_t minor_step, uint8_t value)
{
    uint32_t fraction = 0xFFFFFFFFu, step = 0xFFFFFFFFu; /* a diagonal: every pass carries */
    if (minor != major) {
        const uint32_t u = (uint32_t)(e + 2 * major - 2 * minor);
        fraction = u == (uint32_t)major ? 0x80000000u /* at the start */
                                        : dos32_divide_up(u >> 1, u << 31, (uint32_t)major);
        step = dos32_divide_up((uint32_t)minor, 0, (uint32_t)major);
    }
    uint32_t skip = (0u - passes) & 15u, blocks = (passes + 15u) >> 4;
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
        return linear;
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
    return linear + (uint32_t)major_step;
}

/* `rows` rows of `count` pixels copied from `source` (FS) to
 * `destination` (ES = video_selector), forwards, each row `source_stride`
 * and `destination_stride` bytes after the one before, every pixel equal
 * to `transparent` left out.  Each row is scanned for runs: REPE SCASB
 * passes over the transparent pixels (ES reaches the source as well, the
 * window being flat), REPNE SCASB finds where the opaque run after them
 * ends, and REP MOVSB copies that run; so a pixel costs one instruction
 * when transparent and two when not, beside a dozen for each run.  The
 * run is read by its scan before any of it is written, and the rows only
 * go forwards.  The counts are memory operands (ESP is not moved). */
#define PLATFORM_WINDOW_COPY_MASKED 1
static inline void window_copy_masked(uint32_t destination, uint32_t source, uint32_t count, uint32_t rows,
                                      uint32_t destination_stride, uint32_t source_stride,
                                      uint8_t transparent)
{
    if (count == 0 || rows == 0)
        return;
    /* EDX: the destination's distance from the source, the same along a
     * row; EBX: the source row's end. */
    const uint32_t distance_change = destination_stride - source_stride, source_skip = source_stride - count;
    uint32_t distance = destination - source, row_end = source + count, left = rows, scratch, run;
    uint16_t saved_es;
    __asm__ volatile("movw %%es, %[saved]\n\t"
                     "movw %[selector], %%es\n"
                     "1:\tmovl %[count], %%ecx\n"
                     "2:\trepe scasb\n\t" /* past the transparent pixels */
                     "je 4f\n\t"          /* the row ended in them */
                     "leal -1(%%edi), %%esi\n\t"
                     "repne scasb\n\t" /* past the opaque run */
                     "jne 3f\n\t"      /* the run reaches the row's end */
                     "leal -1(%%edi), %%ecx\n\t"
                     "subl %%esi, %%ecx\n\t"
                     "leal (%%esi,%%edx), %%edi\n\t"
                     "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "leal 1(%%esi), %%edi\n\t" /* past the transparent pixel */
                     "movl %%ebx, %%ecx\n\t"
                     "subl %%edi, %%ecx\n\t"
                     "jnz 2b\n\t"
                     "jmp 4f\n"
                     "3:\tmovl %%edi, %%ecx\n\t"
                     "subl %%esi, %%ecx\n\t"
                     "leal (%%esi,%%edx), %%edi\n\t"
                     "rep movsb %%fs:(%%esi), %%es:(%%edi)\n"
                     "4:\tmovl %%ebx, %%edi\n\t" /* the next row */
                     "addl %[source_skip], %%edi\n\t"
                     "addl %[source_stride], %%ebx\n\t"
                     "addl %[distance_change], %%edx\n\t"
                     "decl %[left]\n\t"
                     "jnz 1b\n\t"
                     "movw %[saved], %%es"
                     : "+D"(source), "+d"(distance), "+b"(row_end), "=&S"(run),
                       "=&c"(scratch), [left] "+m"(left), [saved] "=m"(saved_es)
                     : "a"(transparent), [selector] "m"(video_selector), [count] "m"(count),
                       [source_skip] "m"(source_skip), [source_stride] "m"(source_stride),
                       [distance_change] "m"(distance_change)
                     : "memory", "cc");
}

/* From the program's memory (DS) to the window (ES = video_selector). */
static inline void window_copy_in(uint32_t linear, const void *source, uint32_t count)
{
    const uint8_t *from = (const uint8_t *)source;
    uint32_t head = dos32_head_bytes(linear, count);
    for (uint32_t i = 0; i < head; i++)
        window_put8(linear++, *from++);
    count -= head;
    uint32_t words = count >> 2;
    __asm__ volatile("pushl %%es\n\t"
                     "movw %w[selector], %%es\n\t"
                     "rep movsl\n\t"
                     "popl %%es"
                     : "+D"(linear), "+S"(from), "+c"(words)
                     : [selector] "r"(video_selector)
                     : "memory");
    for (uint32_t i = 0; i < (count & 3u); i++)
        window_put8(linear++, *from++);
}

/* From the window (FS) to the program's memory (ES, the data selector). */
static inline void window_copy_out(void *destination, uint32_t linear, uint32_t count)
{
    uint8_t *to = (uint8_t *)destination;
    uint32_t head = dos32_head_bytes((uint32_t)(uintptr_t)to, count);
    for (uint32_t i = 0; i < head; i++)
        *to++ = window_get8(linear++);
    count -= head;
    uint32_t words = count >> 2;
    __asm__ volatile("rep movsl %%fs:(%%esi), %%es:(%%edi)"
                     : "+D"(to), "+S"(linear), "+c"(words)
                     :
                     : "memory");
    for (uint32_t i = 0; i < (count & 3u); i++)
        *to++ = window_get8(linear++);
}

/* Within the window: FS to ES = video_selector.  A destination above the
 * source and overlapping it is copied from the last byte down, with the
 * direction flag set for that and cleared again. */
static inline void window_move(uint32_t destination, uint32_t source, uint32_t count)
{
    if (destination > source && destination - source < count) {
        uint32_t last_to = destination + count - 1, last_from = source + count - 1;
        __asm__ volatile("pushl %%es\n\t"
                         "movw %w[selector], %%es\n\t"
                         "std\n\t"
                         "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                         "cld\n\t"
                         "popl %%es"
                         : "+D"(last_to), "+S"(last_from), "+c"(count)
                         : [selector] "r"(video_selector)
                         : "memory");
        return;
    }
    uint32_t head = dos32_head_bytes(destination, count);
    for (uint32_t i = 0; i < head; i++)
        window_put8(destination++, window_get8(source++));
    count -= head;
    uint32_t words = count >> 2;
    __asm__ volatile("pushl %%es\n\t"
                     "movw %w[selector], %%es\n\t"
                     "rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "popl %%es"
                     : "+D"(destination), "+S"(source), "+c"(words)
                     : [selector] "r"(video_selector)
                     : "memory");
    for (uint32_t i = 0; i < (count & 3u); i++)
        window_put8(destination++, window_get8(source++));
}

/* `rows` rows of `count` bytes within the window, forwards, each row
 * `destination_stride` and `source_stride` bytes after the one before,
 * each copied as window_move copies it when the destination is not after
 * the source.  With a destination stride that is a multiple of 4 every row
 * has the same bytes before its first doubleword boundary and after its
 * last, so ES is loaded once and each row costs five instructions beside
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
    uint32_t scratch;
    uint16_t saved_es;
    if (count < 4) { /* a row is a byte copy */
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %[selector], %%es\n"
                         "1:\tmovl %[count], %%ecx\n\t"
                         "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                         "addl %[source_skip], %%esi\n\t"
                         "addl %[destination_skip], %%edi\n\t"
                         "decl %[rows]\n\t"
                         "jnz 1b\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(destination), "+S"(source), [rows] "+rm"(rows),
                           "=&c"(scratch), [saved] "=&r"(saved_es)
                         : [selector] "m"(video_selector), [count] "g"(count), [source_skip] "g"(source_skip),
                           [destination_skip] "g"(destination_skip)
                         : "memory", "cc");
        return;
    }
    if (((destination | count) & 3u) == 0) { /* aligned at both ends */
        const uint32_t words = count >> 2;
        __asm__ volatile("movw %%es, %w[saved]\n\t"
                         "movw %[selector], %%es\n"
                         "1:\tmovl %[words], %%ecx\n\t"
                         "rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
                         "addl %[source_skip], %%esi\n\t"
                         "addl %[destination_skip], %%edi\n\t"
                         "decl %[rows]\n\t"
                         "jnz 1b\n\t"
                         "movw %w[saved], %%es"
                         : "+D"(destination), "+S"(source), [rows] "+rm"(rows),
                           "=&c"(scratch), [saved] "=&r"(saved_es)
                         : [selector] "m"(video_selector), [words] "g"(words), [source_skip] "g"(source_skip),
                           [destination_skip] "g"(destination_skip)
                         : "memory", "cc");
        return;
    }
    const uint32_t head = dos32_head_bytes(destination, count), words = (count - head) >> 2;
    const uint32_t tail = (count - head) & 3u;
    __asm__ volatile("movw %%es, %w[saved]\n\t"
                     "movw %[selector], %%es\n"
                     "1:\tmovl %[head], %%ecx\n\t"
                     "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "movl %[words], %%ecx\n\t"
                     "rep movsl %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "movl %[tail], %%ecx\n\t"
                     "rep movsb %%fs:(%%esi), %%es:(%%edi)\n\t"
                     "addl %[source_skip], %%esi\n\t"
                     "addl %[destination_skip], %%edi\n\t"
                     "decl %[rows]\n\t"
                     "jnz 1b\n\t"
                     "movw %w[saved], %%es"
                     : "+D"(destination), "+S"(source), [rows] "+rm"(rows),
                       "=&c"(scratch), [saved] "=&r"(saved_es)
                     : [selector] "m"(video_selector), [head] "g"(head), [words] "g"(words), [tail] "g"(tail),
                       [source_skip] "g"(source_skip), [destination_skip] "g"(destination_skip)
                     : "memory", "cc");
}

/* `count` bytes set to `value`, each `stride` bytes after the one before
 * (a column): three instructions a byte; count > 0. */
static inline void window_store_column(uint32_t linear, uint32_t count, uint32_t stride, uint8_t value)
{
    __asm__ volatile("1:\tmovb %[value], %%fs:(%[at])\n\t"
                     "addl %[stride], %[at]\n\t"
                     "loop 1b"
                     : [at] "+r"(linear), "+c"(count)
                     : [value] "q"(value), [stride] "g"(stride)
                     : "memory", "cc");
}

#endif

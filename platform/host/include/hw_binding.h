/*
 * Simulated-PC binding: accesses through the window go to the simulator's
 * memory.  While the window is selected and nothing is traced they are a
 * plain store or load into that memory, so a drawing loop compiles to the
 * same code it would against a real frame buffer; otherwise they take the
 * simulator's checked and traced path.  The block operations are one
 * memset, memcpy or memmove on the direct path, and byte after byte
 * (ascending, or descending where a move must) on the traced one.
 */
#ifndef PLATFORM_HOST_HW_BINDING_H
#define PLATFORM_HOST_HW_BINDING_H

#include <stdint.h>

PLATFORM_EXTERN_C_BEGIN

/* The first megabyte and the 64 KB - 16 above it that segment FFFFh
 * reaches. */
#define SIM_MEMORY_BYTES 0x110000UL

extern uint8_t sim_memory[SIM_MEMORY_BYTES];

/* Nonzero while window accesses may go straight to sim_memory. */
extern uint8_t sim_window_direct;

void sim_window_write(uint32_t address, uint8_t width, uint32_t value);
uint32_t sim_window_read(uint32_t address, uint8_t width);

PLATFORM_EXTERN_C_END

static inline uint32_t sim_linear(uint32_t address)
{
#if PLATFORM_16BIT
    return ((address >> 16) << 4) + (address & 0xFFFFu);
#else
    return address;
#endif
}

#define SIM_WINDOW_PUT(name, type, width)                                                                    \
    static inline void name(uint32_t address, type value)                                                    \
    {                                                                                                        \
        uint32_t linear = sim_linear(address);                                                               \
        if (sim_window_direct && linear <= SIM_MEMORY_BYTES - (width))                                       \
            __builtin_memcpy(sim_memory + linear, &value, (width));                                          \
        else                                                                                                 \
            sim_window_write(address, (width), value);                                                       \
    }

#define SIM_WINDOW_GET(name, type, width)                                                                    \
    static inline type name(uint32_t address)                                                                \
    {                                                                                                        \
        uint32_t linear = sim_linear(address);                                                               \
        type value;                                                                                          \
        if (sim_window_direct && linear <= SIM_MEMORY_BYTES - (width)) {                                     \
            __builtin_memcpy(&value, sim_memory + linear, (width));                                          \
            return value;                                                                                    \
        }                                                                                                    \
        return (type)sim_window_read(address, (width));                                                      \
    }

SIM_WINDOW_PUT(window_put8, uint8_t, 1)
SIM_WINDOW_PUT(window_put16, uint16_t, 2)
SIM_WINDOW_PUT(window_put32, uint32_t, 4)
SIM_WINDOW_GET(window_get8, uint8_t, 1)
SIM_WINDOW_GET(window_get16, uint16_t, 2)
SIM_WINDOW_GET(window_get32, uint32_t, 4)

/* The DOS bindings' runs of accesses with the window loaded once are the
 * ordinary checked accesses here. */
static inline uint32_t window_hold(uint32_t address) { return address; }
static inline uint32_t window_hold_at(const uint32_t *address) { return *address; }
static inline uint32_t window_hold_surface(const uint32_t *window_base) { return *window_base; }
static inline void window_put8_held(uint32_t address, uint8_t value) { window_put8(address, value); }
static inline void window_put16_held(uint32_t address, uint16_t value) { window_put16(address, value); }
static inline void window_put32_held(uint32_t address, uint32_t value) { window_put32(address, value); }
static inline uint8_t window_get8_held(uint32_t address) { return window_get8(address); }

#undef SIM_WINDOW_PUT
#undef SIM_WINDOW_GET

/* Whether `count` bytes from `address` may be reached directly. */
static inline int sim_block_direct(uint32_t address, uint32_t count)
{
    return sim_window_direct && sim_linear(address) <= SIM_MEMORY_BYTES - count && count <= SIM_MEMORY_BYTES;
}

static inline void window_fill(uint32_t address, uint32_t count, uint8_t value)
{
    if (sim_block_direct(address, count)) {
        __builtin_memset(sim_memory + sim_linear(address), value, count);
        return;
    }
    for (uint32_t i = 0; i < count; i++)
        sim_window_write(address + i, 1, value);
}

static inline void window_fill_rows(uint32_t address, uint32_t count, uint32_t rows, uint32_t stride,
                                    uint8_t value)
{
    for (; rows > 0; rows--, address += stride)
        window_fill(address, count, value);
}

static inline void window_copy_in(uint32_t address, const void *source, uint32_t count)
{
    const uint8_t *from = (const uint8_t *)source;
    if (sim_block_direct(address, count)) {
        __builtin_memcpy(sim_memory + sim_linear(address), from, count);
        return;
    }
    for (uint32_t i = 0; i < count; i++)
        sim_window_write(address + i, 1, from[i]);
}

static inline void window_copy_out(void *destination, uint32_t address, uint32_t count)
{
    uint8_t *to = (uint8_t *)destination;
    if (sim_block_direct(address, count)) {
        __builtin_memcpy(to, sim_memory + sim_linear(address), count);
        return;
    }
    for (uint32_t i = 0; i < count; i++)
        to[i] = (uint8_t)sim_window_read(address + i, 1);
}

static inline void window_move(uint32_t destination, uint32_t source, uint32_t count)
{
    if (sim_block_direct(destination, count) && sim_block_direct(source, count)) {
        __builtin_memmove(sim_memory + sim_linear(destination), sim_memory + sim_linear(source), count);
        return;
    }
    if (sim_linear(destination) > sim_linear(source)) {
        for (uint32_t i = count; i > 0; i--)
            sim_window_write(destination + i - 1, 1, sim_window_read(source + i - 1, 1));
    } else {
        for (uint32_t i = 0; i < count; i++)
            sim_window_write(destination + i, 1, sim_window_read(source + i, 1));
    }
}

/* Row after row, each a window_move. */
static inline void window_copy_rows(uint32_t destination, uint32_t destination_stride, uint32_t source,
                                    uint32_t source_stride, uint32_t count, uint32_t rows)
{
    for (; rows > 0; rows--, destination += destination_stride, source += source_stride)
        window_move(destination, source, count);
}

/* Byte after byte, from the first down. */
static inline void window_store_column(uint32_t address, uint32_t count, uint32_t stride, uint8_t value)
{
    for (; count > 0; count--, address += stride)
        window_put8(address, value);
}

/* A line's passes by the DOS bindings' carry-stepping (their
 * window_carry_line): the same 32-bit fraction rounded up the same way,
 * whose carry takes the minor step, so that the simulated PC's lines are
 * theirs, decision for decision; byte after byte here.  Returns the
 * address after the last pass. */
#define PLATFORM_WINDOW_CARRY_LINE 1
static inline uint32_t window_carry_line(uint32_t address, uint32_t passes, int32_t e, int32_t major,
                                         int32_t minor, int32_t major_step, int32_t minor_step, uint8_t value)
{
    uint32_t fraction = 0xFFFFFFFFu, step = 0xFFFFFFFFu; /* a diagonal: every pass carries */
    if (minor != major) {
        const uint64_t u = (uint32_t)(e + 2 * major - 2 * minor), divisor = (uint32_t)major;
        fraction = (uint32_t)(((u << 31) + divisor - 1) / divisor);
        step = (uint32_t)((((uint64_t)(uint32_t)minor << 32) + divisor - 1) / divisor);
    }
    for (; passes > 0; passes--) {
        window_put8(address, value);
        const uint32_t sum = fraction + step;
        address += (uint32_t)major_step + (sum < fraction ? (uint32_t)minor_step : 0u);
        fraction = sum;
    }
    return address;
}

/* Surfaces live on the program's heap and are reached by pointer, not
 * through the window (gfx/surface.cpp). */
#define PLATFORM_SURFACES_ON_HEAP 1
#define PLATFORM_SURFACES_IN_WINDOW 0
static inline uint32_t surface_window_address(const void *pixels)
{
    (void)pixels;
    return 0;
}

#endif

// The BIOS tick count (0040h:006Ch, 18.2 a second) that the speed programs
// time by: its address in either build's far/linear form, a reading, and
// the next tick's edge waited for, so that timing starts on an edge.
#ifndef PERF_DOS_BIOS_CLOCK_H
#define PERF_DOS_BIOS_CLOCK_H

#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/dos.h>
#include <stdint.h>

#if PLATFORM_16BIT
constexpr uint32_t tick_count_address = (uint32_t(BDA_SEGMENT) << 16) | BDA_TICK_COUNT_OFFSET;
#else
constexpr uint32_t tick_count_address = (uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT) + BDA_TICK_COUNT_OFFSET;
#endif

inline uint32_t bios_ticks() { return peek32(tick_count_address); }

inline uint32_t next_tick()
{
    const uint32_t now = bios_ticks();
    uint32_t t;
    while ((t = bios_ticks()) == now) { }
    return t;
}

#endif

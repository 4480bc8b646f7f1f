/* Time sources of programs: the 1,193,180 Hz tick clock and whole-second
 * time(). */
#ifndef PLATFORM_CLOCK_H
#define PLATFORM_CLOCK_H

#include <stdint.h>

#define CLOCK_TICKS_PER_SECOND 1193180

#ifdef __cplusplus
extern "C" {
#endif

/* Counts at 1,193,180 per second: 0 at the first call of a run, then the
 * count elapsed since.  The first call sets PIT channel 0 to mode 2 with
 * reload FFFFh. */
int64_t tick_clock(void);

/* Sets PIT channel 0 to mode 2 with reload FFFFh for the clocks that read
 * it (tick_clock, timer_ms), with interrupts off across the writes. */
void clock_set_timer(void);

#ifdef __cplusplus
}

/* ISO C time() on a 32-bit signed count: whole seconds since 1970-01-01,
 * stored through `t` and returned.  (A C++ overload, so that on a Linux
 * host it sits beside the C library's time(time_t *).) */
int32_t time(int32_t *t);
#endif

#endif

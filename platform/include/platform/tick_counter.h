/*
 * The arithmetic of the 32-bit build's tick clock and of every build's
 * timer_ms (gfx/timer.cpp): readings of the BIOS tick count, its
 * midnight flag and PIT channel 0 (in mode 2, reload PIT_MAX_RELOAD, so one
 * BIOS tick per PIT_MAX_RELOAD input clocks) combined into one count of
 * input clocks since the first reading.
 *
 * A latched count runs from PIT_MAX_RELOAD down; the clocks elapsed in the
 * period are PIT_MAX_RELOAD minus it.  A count of 0 is the period's end
 * with IRQ 0 not yet taken (DOSBox shows it just before the interrupt):
 * PIT_MAX_RELOAD clocks in, the same instant as the next period's start.
 *
 * The tick count going down, or the midnight flag turning nonzero, means a
 * midnight passed: the count went from BIOS_TICKS_PER_DAY - 1 to 0.  (The
 * flag alone is not enough: DOS clears it when it reads the date.)
 *
 * Freestanding and header-only, so that host tests can drive it.
 */
#ifndef PLATFORM_TICK_COUNTER_H
#define PLATFORM_TICK_COUNTER_H

#include <stdint.h>

#include <platform/pc/bios.h>
#include <platform/pc/pit.h>

struct timer_reading {
    uint32_t ticks;    // BIOS tick count
    uint16_t count;    // latched channel 0 count
    uint8_t midnight;  // BIOS midnight flag
};

class tick_counter {
public:
    // The reading that counts as 0.
    void start(const timer_reading &r)
    {
        last_ticks_ = r.ticks;
        last_midnight_ = r.midnight;
        days_ = 0;
        origin_ = absolute(r);
        last_ = 0;
    }

    // Input clocks from the first reading to this one, never less than the
    // previous result (a reading taken with interrupts off may lag a tick).
    int64_t elapsed(const timer_reading &r)
    {
        if (r.ticks < last_ticks_ || (r.midnight != 0 && last_midnight_ == 0))
            days_++;
        last_ticks_ = r.ticks;
        last_midnight_ = r.midnight;
        int64_t now = absolute(r) - origin_;
        if (now < last_)
            now = last_;
        last_ = now;
        return now;
    }

private:
    int64_t absolute(const timer_reading &r) const
    {
        const int64_t periods = days_ * BIOS_TICKS_PER_DAY + r.ticks;
        return periods * PIT_MAX_RELOAD + (PIT_MAX_RELOAD - r.count);
    }

    uint32_t last_ticks_ = 0;
    uint8_t last_midnight_ = 0;
    int64_t days_ = 0;
    int64_t origin_ = 0;
    int64_t last_ = 0;
};

#endif

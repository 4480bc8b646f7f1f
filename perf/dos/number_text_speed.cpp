// NUMSPD16.COM / NUMSPD32.EXE: numbers to and from text, per second, timed
// by the BIOS tick count (18.2 a second), just printed: strtod on a few
// kinds of text (short, 36 digits, a subnormal, 100 digits) and sprintf's
// "%g" of a few kinds of double.
#include "bios_clock.h"
#include <gfx/gfx.h>
#include <platform/pc/bios.h>
#include <stdio.h>

#include <stdint.h>
#include <stdlib.h>

namespace {

// Calls of `run` per second over whole ticks' worth, at least 36 ticks
// (two seconds).
template <typename F> double per_second(F run)
{
    uint32_t count = 0;
    const uint32_t start = next_tick();
    uint32_t now = start;
    while (now - start < 36) {
        for (int i = 0; i < 16; i++)
            run();
        count += 16;
        now = peek32(tick_count_address);
    }
    return double(count) * (1193180.0 / 65536) / (now - start);
}

const char *const texts[] = {
    "3.25", "0.1000000000000000055511151231257827", "2.2250738585072011e-308",
    "1."
    "234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890e5"};

const double values[] = {3.25, 0.1, 6.02214076e23, 2.2250738585072014e-308};

volatile double sink;
char text[32];

}  // namespace

int main()
{
    for (const char *t : texts)
        printf("strtod: %.0f conversions per second: %.40s\n", per_second([t] { sink = strtod(t, nullptr); }),
               t);
    for (double v : values) {
        const double rate = per_second([v] { sprintf(text, "%g", v); });
        printf("sprintf %%g: %.0f conversions per second: %s\n", rate, text);
    }
    return 0;
}

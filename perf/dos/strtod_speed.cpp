// STRTOD16.COM / STRTOD32.EXE: strtod's conversions per second on a few
// kinds of text (short, 17 digits, a subnormal, 100 digits), timed by the
// BIOS tick count (18.2 a second), just printed.
#include <gfx/gfx.h>
#include <platform/pc/bios.h>
#include <stdio.h>

#include <stdint.h>
#include <stdlib.h>

namespace {

#if PLATFORM_16BIT
constexpr uint32_t tick_count_address = (uint32_t(BDA_SEGMENT) << 16) | BDA_TICK_COUNT_OFFSET;
#else
constexpr uint32_t tick_count_address = (uint32_t(BDA_SEGMENT) << PARAGRAPH_SHIFT) + BDA_TICK_COUNT_OFFSET;
#endif

uint32_t next_tick()
{
    const uint32_t now = peek32(tick_count_address);
    uint32_t t;
    while ((t = peek32(tick_count_address)) == now) { }
    return t;
}

const char *const texts[] = {
    "3.25", "0.1000000000000000055511151231257827", "2.2250738585072011e-308",
    "1."
    "234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890e5"};

volatile double sink;

}  // namespace

int main()
{
    for (const char *text : texts) {
        // Whole ticks' worth: at least 36 ticks (two seconds).
        uint32_t count = 0;
        const uint32_t start = next_tick();
        uint32_t now = start;
        while (now - start < 36) {
            for (int i = 0; i < 16; i++)
                sink = strtod(text, nullptr);
            count += 16;
            now = peek32(tick_count_address);
        }
        const uint32_t ticks = now - start;
        printf("%.0f conversions per second: %.40s\n", double(count) * (1193180.0 / 65536) / ticks, text);
    }
    return 0;
}

// The benchmark with its fills made by reference_fill instead of
// clear_screen, timed by the same clock and printed the same way, so that
// the two figures compare.
#include "reference_fill.h"

#include "bench/rate.h"

#include <gfx/gfx.h>
#include <platform/clock.h>

int main()
{
    set_mode_13h();
#if GFX_16BIT
    int32_t start, end;
    time(&start);
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        reference_fill(uint8_t(colour));
    time(&end);
    set_text_mode();
    print_rate(double(whole_second_rate(end - start)));
#else
    const int64_t start = tick_clock();
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        reference_fill(uint8_t(colour));
    const int64_t end = tick_clock();
    set_text_mode();
    print_rate(tick_rate(end - start));
#endif
    return 0;
}

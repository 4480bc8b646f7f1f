#include "fill_benchmark.h"

#include "rate.h"

#include <gfx/gfx.h>
#include <platform/clock.h>

namespace {

// Only the fills lie between the two clock readings.
void fill_every_colour()
{
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        clear_screen(uint8_t(colour));
}

}  // namespace

int run_fill_benchmark()
{
    set_mode_13h();
#if GFX_16BIT
    int32_t start, end;
    time(&start);
    fill_every_colour();
    time(&end);
    set_text_mode();
    print_rate(double(whole_second_rate(end - start)));
#else
    const int64_t start = tick_clock();
    fill_every_colour();
    const int64_t end = tick_clock();
    set_text_mode();
    print_rate(tick_rate(end - start));
#endif
    return 0;
}

// The benchmark's timed loop, shared by the benchmark and the speed
// harness's reference program.
#ifndef BENCH_FILL_BENCHMARK_H
#define BENCH_FILL_BENCHMARK_H

#include "rate.h"

#include <gfx/gfx.h>
#include <platform/clock.h>

#include <stdint.h>

// Mode 13h, fill(colour) once for each colour index between two clock
// readings (only the fills lie between them), text mode, then the rate
// line.  Returns the exit status, 0.  The fill is a template argument, so
// the timed loop calls it directly: the benchmark's is clear_screen, the
// speed harness's reference program passes its own.
template <void (*fill)(uint8_t)> int run_timed_fills()
{
    set_mode_13h();
#if PLATFORM_16BIT
    int32_t start, end;
    time(&start);
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        fill(uint8_t(colour));
    time(&end);
    set_text_mode();
    print_rate(double(whole_second_rate(end - start)));
#else
    const int64_t start = tick_clock();
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        fill(uint8_t(colour));
    const int64_t end = tick_clock();
    set_text_mode();
    print_rate(tick_rate(end - start));
#endif
    return 0;
}

// The benchmark: run_timed_fills with clear_screen.
int run_fill_benchmark();

#endif

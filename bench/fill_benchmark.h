// The benchmark's timed loop, shared by the benchmark, the speed
// harness's reference program and RATETICK.EXE (tests/dos32).
#ifndef BENCH_FILL_BENCHMARK_H
#define BENCH_FILL_BENCHMARK_H

#include "rate.h"

#include <gfx/gfx.h>
#include <platform/clock.h>

#include <stdint.h>

// What the clock counted over the fills: whole seconds of time() in the
// 16-bit model, tick_clock() counts in the 32-bit model.
#if PLATFORM_16BIT
typedef int32_t fill_elapsed;
#else
typedef int64_t fill_elapsed;
#endif

// Mode 13h, fill(colour) once for each colour index between two clock
// readings (only the fills lie between them), then text mode.  Returns
// what the clock counted between the readings.  The fill is a template
// argument, so the timed loop calls it directly: the benchmark's is
// clear_screen, the speed harness's reference program passes its own.
template <void (*fill)(uint8_t)> fill_elapsed time_fills()
{
    set_mode_13h();
#if PLATFORM_16BIT
    int32_t start, end;
    time(&start);
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        fill(uint8_t(colour));
    time(&end);
#else
    const int64_t start = tick_clock();
    for (uint16_t colour = 0; colour < FRAME_COUNT; colour++)
        fill(uint8_t(colour));
    const int64_t end = tick_clock();
#endif
    set_text_mode();
    return end - start;
}

// time_fills, then the rate line.  Returns the exit status, 0.
template <void (*fill)(uint8_t)> int run_timed_fills()
{
    const fill_elapsed elapsed = time_fills<fill>();
#if PLATFORM_16BIT
    print_rate(double(whole_second_rate(elapsed)));
#else
    print_rate(tick_rate(elapsed));
#endif
    return 0;
}

// The benchmark: run_timed_fills with clear_screen.
int run_fill_benchmark();

#endif

// The rate formulas and the result line: the tick rate in extended
// precision (the 32-bit model's) and the whole-second integer rate (the
// 16-bit model's).
#include "rate.h"

#include <platform/clock.h>
#include <stdio.h>

namespace {
const float frames = float(FRAME_COUNT);
const float ticks_per_second = float(CLOCK_TICKS_PER_SECOND);  // exact in single precision
}  // namespace

double tick_rate(int64_t elapsed_ticks)
{
    const long double seconds = static_cast<long double>(elapsed_ticks) / ticks_per_second;
    return static_cast<double>(frames / seconds);
}

int32_t whole_second_rate(int32_t elapsed_seconds)
{
    // The whole-second clock often sees no boundary at all; that counts as
    // one second rather than a division by zero.
    if (elapsed_seconds == 0)
        return FRAME_COUNT;
    return FRAME_COUNT / elapsed_seconds;
}

void print_rate(double rate) { printf("%f FPS\n", rate); }

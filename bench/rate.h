// The benchmark's rate formulas and its result line.
#ifndef BENCH_RATE_H
#define BENCH_RATE_H

#include <stdint.h>

#define FRAME_COUNT 256

// 256.0 / (elapsed / 1193180.0) in extended precision (64-bit significand,
// each division rounded to nearest), rounded to double only at the end.
// An elapsed count of 0 gives positive infinity.
double tick_rate(int64_t elapsed_ticks);

// 256 / elapsed seconds, truncated toward zero; 256 when elapsed is 0.
int32_t whole_second_rate(int32_t elapsed_seconds);

// Prints "<rate> FPS\n" with "%f".
void print_rate(double rate);

#endif

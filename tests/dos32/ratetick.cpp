// RATETICK.EXE: the benchmark's timed fills (bench/fill_benchmark.h), then
// the tick count they took, the bits of the rate tick_rate() makes of it
// and the benchmark's rate line:
//   ticks N
//   bits XXXXXXXXXXXXXXXX
//   R FPS
// x87_rate.cpp prints the same for N from the host's x87, so the rate a
// machine's coprocessor gives can be checked bit for bit.
#include "bench/fill_benchmark.h"

#include <stdio.h>

#include <stdint.h>

int main()
{
    const int64_t ticks = time_fills<clear_screen>();
    const double rate = tick_rate(ticks);
    uint64_t bits;
    __builtin_memcpy(&bits, &rate, sizeof bits);
    printf("ticks %lld\n", (long long)ticks);
    printf("bits %08lx%08lx\n", (unsigned long)(bits >> 32), (unsigned long)(uint32_t)bits);
    print_rate(rate);
    return 0;
}

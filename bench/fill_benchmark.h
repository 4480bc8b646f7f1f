#ifndef BENCH_FILL_BENCHMARK_H
#define BENCH_FILL_BENCHMARK_H

// Mode 13h, one fill per colour index between two clock readings, text
// mode, then the rate line.  Returns the exit status, 0.
int run_fill_benchmark();

#endif

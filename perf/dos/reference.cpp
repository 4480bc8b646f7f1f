// The benchmark with its fills made by reference_fill instead of
// clear_screen, timed by the same clock and printed the same way, so that
// the two figures compare.
#include "reference_fill.h"

#include "bench/fill_benchmark.h"

int main() { return run_timed_fills<reference_fill>(); }

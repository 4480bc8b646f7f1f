// The benchmark: the timed loop over clear_screen.
#include "fill_benchmark.h"

int run_fill_benchmark() { return run_timed_fills<clear_screen>(); }

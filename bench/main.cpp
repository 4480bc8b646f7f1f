// BENCH16.COM, BENCH32.EXE and `bench` on the simulated PC: the fill
// benchmark, its status the exit status.
#include "fill_benchmark.h"

int main() { return run_fill_benchmark(); }

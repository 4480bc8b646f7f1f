#include "fill_benchmark.h"

int main() { return run_fill_benchmark(); }

// The speed harness's yardstick: the benchmark's fill, made the fastest way
// the processor allows (the binding's own assembly).
#ifndef PERF_DOS_REFERENCE_FILL_H
#define PERF_DOS_REFERENCE_FILL_H

#include <stdint.h>

extern "C" void reference_fill(uint8_t colour);

#endif

// The speed harness's yardstick: the benchmark's fill, made the fastest way
// the processor allows (reference_fill16.asm in real mode,
// reference_fill32.asm in the 32-bit build).
#ifndef PERF_DOS_REFERENCE_FILL_H
#define PERF_DOS_REFERENCE_FILL_H

#include <stdint.h>

extern "C" void reference_fill(uint8_t colour);

#endif

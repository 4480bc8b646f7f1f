// The speed harness's yardsticks for the benchmark's fill: in the 32-bit
// build one REP STOSD a frame (reference_fill32.asm), the limit; in real
// mode the benchmark's own 64,000 overlapping 16-bit stores as the
// tightest loop (reference_fill16.asm, REF16.COM) and the limit, one
// REP STOSD (reference_fill_limit16.asm, REFL16.COM).
#ifndef PERF_DOS_REFERENCE_FILL_H
#define PERF_DOS_REFERENCE_FILL_H

#include <stdint.h>

extern "C" void reference_fill(uint8_t colour);

#endif

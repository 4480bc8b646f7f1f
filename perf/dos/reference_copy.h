// The speed harness's yardstick for present: 64,000 bytes copied into the
// frame the fastest way the processor allows, one REP MOVSD of 16,000
// doublewords (reference_copy16.asm in real mode, from a DOS block by far
// address; reference_copy32.asm in the 32-bit build, from the program's
// memory).
#ifndef PERF_DOS_REFERENCE_COPY_H
#define PERF_DOS_REFERENCE_COPY_H

#include <stdint.h>

#if PLATFORM_16BIT
extern "C" void reference_copy(uint32_t far_source);
#else
extern "C" void reference_copy(const void *source);
#endif

#endif

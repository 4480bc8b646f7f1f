/*
 * The names of a fault's place and its callers, after the one line of a
 * fault report, abort or a failed assert, in a program linked with the
 * functions' names (add_dos_program's SYMBOLS; platform/dos/fault_names.cpp):
 *   "  at main+0x1c [0001025C]"     the place itself (a faulting instruction)
 *   "  from run+0x9 [000102A0]"     a return address: the call before it
 * then a "from" line for each caller found by the frame pointers from
 * `frame` (its saved frame pointer, then the return address), up to eight
 * lines in all.  `stack` is 0 when `place` is a return address; for a
 * faulting instruction, the stack pointer it left, where a function
 * without a frame of its own keeps its return address.  Weak: a program without the names links none of it,
 * and its callers test the address first.
 */
#ifndef DOS_SYSTEM_FAULT_TRACE_H
#define DOS_SYSTEM_FAULT_TRACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((weak)) void dos_fault_trace(uint32_t place, uint32_t frame, uint32_t stack);

#ifdef __cplusplus
}
#endif

#endif

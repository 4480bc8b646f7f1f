// The end of a real-mode program that something went wrong in (a CPU
// fault, its stack run into the heap): the one line the DPMI host prints
// for a fault, "NAME" and then `words` (": ... \r\n") on standard error, in
// text mode, and status 255 through dos_exit, which puts back every vector
// the program took.  In a program with its functions' names, the lines
// naming `place` and the callers from `frame` and `stack` follow
// (fault_trace.h).
#ifndef PLATFORM_DOS16_FAULT_END_H
#define PLATFORM_DOS16_FAULT_END_H

#include <stdint.h>

namespace dos16 {

constexpr uint8_t fault_status = 0xFF;  // the DPMI host's after an exception

[[noreturn]] void fault_end(const char *words, uint16_t length, uint32_t place, uint32_t frame,
                            uint32_t stack);

}  // namespace dos16

#endif

// What the two bindings (dos16/stub.cpp, dos32/stub.cpp) give the part of
// the stub they share (stub.cpp): their program's memory and breakpoints,
// the line and the session, the hooking of the vectors and its undoing.
#ifndef DEBUG_GDB_STUB_BINDING_H
#define DEBUG_GDB_STUB_BINDING_H

#include "stops.h"
#include "uart.h"

#include <stdint.h>

namespace gdb_stub {

// The binding's objects, made before every constructor of the default order.
extern program_state &program;
extern uart_line line;
extern session gdb;

// Whether the vectors are the stub's (set by install, cleared by exiting).
extern bool installed;

// The binding's: the line opened and the vectors hooked; false with the
// port missing (said) or the host refusing.
bool install();
// The binding's: whether a hardware breakpoint was hit since the last
// stop, the hit reset.
bool hardware_hit();
// The binding's: the program's registers made to run END on a stack the
// end's steps accept.
void resume_in(void (*end)());
// The binding's: the vectors of the end of the program put back, the
// line left open (after gdb is told the exit status).
void unhook_at_exit();

// A stop of the program at one of the trap entries, REGISTERS as the entry
// kept them (and left for the resumption unless passed on); pass_signal
// sends the fault on to its old handler.
resumption stopped(trap what, uint32_t *registers, volatile uint8_t &interrupt_requested);

// The program's INT 21h 4Ch: gdb told the status, the stub gone.
void exiting(uint8_t status);

}  // namespace gdb_stub

#endif

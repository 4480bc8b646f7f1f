// The CPU faults' vectors when a debugger linked into the program (the gdb
// stub, debug/gdb_stub/) holds them already: a handler the binding sets
// then goes under the debugger's, which still sees every fault first and
// passes the ones it does not keep to it, whichever of them was set first.
#ifndef PLATFORM_DOS16_DEBUGGER_FAULTS_H
#define PLATFORM_DOS16_DEBUGGER_FAULTS_H

#include <stdint.h>

extern "C" {

// The debugger's side, defined by it alone (null without it): when it
// holds VECTOR, the faults it passes on go to HANDLER (segment:offset) from
// now on, and HANDLER is given the handler they went to before; the vector
// itself stays the debugger's, which puts it back at the end.  False when
// it does not hold VECTOR.
__attribute__((weak)) bool dos16_debugger_pass_faults_to(uint8_t vector, uint32_t &handler);
}

#endif

// What the bindings' trap entries share: a CPU exception of the program
// told as gdb's signal and stop reason, the registers made what gdb
// expects (the PC of a breakpoint at its INT 3, the trap flag out), and
// the session run until gdb lets the program go.
#ifndef DEBUG_GDB_STUB_STOPS_H
#define DEBUG_GDB_STUB_STOPS_H

#include "remote_protocol.h"

#include <platform/pc/cpu.h>

#include <stdint.h>

namespace gdb_stub {

// The protection fault of an INT 3 at level 3 where the host's gate for
// vector 3 is level 0 (ours): the IDT's vector 3, EIP at the INT 3.
constexpr uint32_t BLOCKED_INT3_ERROR = EXCEPTION_BREAKPOINT * 8 + 2;

struct trap {
    uint8_t vector;
    uint32_t error;
    bool interrupt_requested;  // gdb's Ctrl-C came while the program ran
    bool hardware_hit;         // a debug register's breakpoint, at vector 1
};

resumption serve_stop(session &gdb, program_state &program, const trap &what);

}  // namespace gdb_stub

#endif

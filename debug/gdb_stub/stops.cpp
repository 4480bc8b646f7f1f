// stops.h.  gdb is told of software breakpoints with "swbreak" (qSupported
// says swbreak+), so it takes the PC as the stub gives it: the address of
// the breakpoint's INT 3, not the byte after, where the CPU leaves EIP.
#include "stops.h"

namespace gdb_stub {

resumption serve_stop(session &gdb, program_state &program, const trap &what)
{
    uint32_t &eip = program.registers[REG_EIP];
    program.registers[REG_EFLAGS] &= ~uint32_t(FLAG_TRAP);
    stop_signal signal = SIGNAL_SEGV;
    stop_kind kind = stop_kind::other;
    bool int3 = what.vector == EXCEPTION_BREAKPOINT;
    if (what.vector == EXCEPTION_GENERAL_PROTECTION && what.error == BLOCKED_INT3_ERROR) {
        eip += 1;  // as if the INT 3 had run, as at vector 3
        int3 = true;
    }
    if (int3) {
        signal = SIGNAL_TRAP;
        if (gdb.breakpoint_at(eip - 1)) {
            eip -= 1;
            kind = stop_kind::software_breakpoint;
        }
    } else if (what.vector == EXCEPTION_DEBUG) {
        signal = what.interrupt_requested ? SIGNAL_INT : SIGNAL_TRAP;
        if (what.hardware_hit)
            kind = stop_kind::hardware_breakpoint;
    } else if (what.vector == EXCEPTION_DIVIDE_ERROR) {
        signal = SIGNAL_FPE;
    } else if (what.vector == EXCEPTION_INVALID_OPCODE) {
        signal = SIGNAL_ILL;
    }
    return gdb.stopped(signal, kind);
}

}  // namespace gdb_stub

// What the bindings' stubs share: the wait for gdb (gdb_stub_wait, and
// before main with GDBSTUB set), a stop of the program served or passed
// on, and the end that tells gdb the exit status.  The vectors, the
// memory gdb reaches and the breakpoints are the binding's (binding.h).
#include "binding.h"
#include "gdb_stub.h"

#include <stdlib.h>

namespace gdb_stub {

bool installed;

namespace {

[[noreturn]] void end_program() { _Exit(1); }

}  // namespace

resumption stopped(trap what, uint32_t *registers, volatile uint8_t &interrupt_requested)
{
    for (unsigned i = 0; i < REGISTER_COUNT; i++)
        program.registers[i] = registers[i];
    line.receive_interrupts(false);
    what.interrupt_requested = interrupt_requested != 0;
    if (what.vector == EXCEPTION_DEBUG)
        what.hardware_hit = hardware_hit();
    interrupt_requested = 0;
    // Without gdb (gone, or not yet come) only the stub's own INT 3 and
    // gdb's breakpoints are the stub's to serve; a fault goes on as it would.
    const bool int3 = what.vector == EXCEPTION_BREAKPOINT ||
        (what.vector == EXCEPTION_GENERAL_PROTECTION && what.error == BLOCKED_INT3_ERROR);
    resumption how = gdb.attached() || int3 ? serve_stop(gdb, program, what) : resumption::pass_signal;
    if (how == resumption::kill)
        resume_in(end_program);
    if (how != resumption::pass_signal)
        for (unsigned i = 0; i < REGISTER_COUNT; i++)
            registers[i] = program.registers[i];
    line.receive_interrupts(gdb.attached());
    return how;
}

void exiting(uint8_t status)
{
    if (!installed)
        return;
    gdb.exited(status);
    unhook_at_exit();
    line.close();
    installed = false;
}

}  // namespace gdb_stub

using namespace gdb_stub;

extern "C" void gdb_stub_wait(void)
{
    // No port: said once, and the program runs on without gdb.
    static bool refused;
    if (refused)
        return;
    if (!installed && !install()) {
        refused = true;
        return;
    }
    __asm__ volatile("int3");
}

namespace {

// GDBSTUB=COM1 or COM2 in the environment: wait for gdb before main.  A
// dynamic initialisation of the default order, after the binding's
// objects (init_priority 101).
struct wait_when_asked {
    wait_when_asked()
    {
        if (getenv("GDBSTUB"))
            gdb_stub_wait();
    }
} waiting;

}  // namespace

// dos_catch_signal in real mode (machine_signals.h): SIGFPE through the
// CPU faults' INT 00h (cpu_faults.h), which then runs the handler before
// its report; SIGINT through INT 23h, pointed at signal_vectors.asm in the
// interrupt vector table with interrupts off, as keyboard_irq.cpp does, and
// put back at the end while it is still ours (exit_steps.h).
#include "cpu_faults.h"
#include "exit_steps.h"
#include "vector_table.h"

#include <machine_signals.h>

#include <platform/hw.h>
#include <platform/pc/dos.h>
#include <signal.h>

using dos16::entry;
using dos16::vector_address;

extern "C" {
void dos16_ctrl_c_entry();
extern uint32_t dos16_old_ctrl_c;
}

namespace {

signal_delivery sigint_delivery;

void restore_ctrl_c()
{
    __asm__ volatile("cli" : : : "memory");
    if (dos16_old_ctrl_c != 0 && peek32(vector_address(INT_DOS_CTRL_C)) == entry(dos16_ctrl_c_entry))
        poke32(vector_address(INT_DOS_CTRL_C), dos16_old_ctrl_c);
    __asm__ volatile("sti" : : : "memory");
}

dos16::exit_step restore_at_exit = {restore_ctrl_c, nullptr, false};

}  // namespace

extern "C" {

int dos_catch_signal(int sig, signal_delivery deliver)
{
    if (sig == SIGFPE) {
        dos16_sigfpe_delivery = deliver;
        dos16_catch_cpu_faults();
    } else if (sig == SIGINT) {
        sigint_delivery = deliver;
        __asm__ volatile("cli" : : : "memory");
        dos16_old_ctrl_c = peek32(vector_address(INT_DOS_CTRL_C));
        poke32(vector_address(INT_DOS_CTRL_C), entry(dos16_ctrl_c_entry));
        __asm__ volatile("sti" : : : "memory");
        dos16::run_at_exit(restore_at_exit);
    }
    return 0;
}

// 0: go on; 1: DOS's default (the program ends), what the program's end
// undoes done first, since DOS restores only INT 22h-24h.
int dos16_ctrl_c(void)
{
    if (sigint_delivery(SIGINT) != SIGNAL_DEFAULT)
        return 0;
    dos16::run_exit_steps();
    return 1;
}
}

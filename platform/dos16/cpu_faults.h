// The CPU faults a 386 raises in real mode for the program's own code that
// DOS leaves to the BIOS, whose handlers return to the faulting
// instruction and so loop for ever: INT 00h (divide error), 06h (invalid
// opcode) and 07h (no coprocessor).  Those at 08h-0Fh (double fault, the
// segment and stack wraps at 0Ch and 0Dh) share their vectors with IRQ 0-7,
// INT 05h (BOUND) is the BIOS's Print Screen, INT 01h and 03h belong to
// debuggers, and INT 04h (INTO) returns past its instruction: none is
// taken.  A fault in the program's code (its CS) ends it with the DPMI
// host's line,
//   NAME: CPU exception 06h (invalid opcode) at 1234:0042
// in text mode and with status 255 (fault_end.h); after a divide error the
// SIGFPE handler runs first when one is set, and may longjmp out.  A fault
// elsewhere (DOS, the BIOS, a resident program) goes on to the handler that
// was there.  The vectors go back when the program ends.
#ifndef PLATFORM_DOS16_CPU_FAULTS_H
#define PLATFORM_DOS16_CPU_FAULTS_H

#include <machine_signals.h>

extern "C" {

// Hooks the three vectors, once: for the keyboard's handler and SIGFPE.
void dos16_catch_cpu_faults(void);

// The library's delivery of SIGFPE, set by signal_catch.cpp: null until a
// SIGFPE handler is set.
extern signal_delivery dos16_sigfpe_delivery;
}

#endif

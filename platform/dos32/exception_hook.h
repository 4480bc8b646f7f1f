// A client's handler of a CPU exception (DPMI 0203h, after 0202h gave the
// one it replaces), set under a debugger's when one linked into the
// program (the gdb stub, debug/gdb_stub/) already holds the exception: the
// debugger then still sees every fault first and passes the ones it does
// not keep to the new handler, whichever of them was set first.
#ifndef PLATFORM_DOS32_EXCEPTION_HOOK_H
#define PLATFORM_DOS32_EXCEPTION_HOOK_H

#include <stdint.h>

extern "C" {

// The debugger's side, defined by it alone (null without it): when it
// holds VECTOR, the faults it passes on go to HANDLER (offset, selector)
// from now on, and HANDLER is given the handler they went to before.
// False when it does not hold VECTOR.
__attribute__((weak)) bool dos32_debugger_pass_faults_to(uint8_t vector, uint32_t handler[2]);
}

// Sets SELECTOR:OFFSET as VECTOR's handler; OLD (offset, selector) gets the
// one that took its faults before.  False when the host refused.
bool dos32_hook_exception(uint8_t vector, uint16_t selector, uint32_t offset, uint32_t old[2]);

#endif

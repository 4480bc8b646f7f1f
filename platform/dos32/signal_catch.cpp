// dos_catch_signal under DPMI (machine_signals.h): the handlers of
// signal_faults.asm for exception 00h (SIGFPE) and 0Ch, 0Dh, 0Eh (SIGSEGV),
// set as exception_hook.h sets them (under the gdb stub's, which sees the
// fault first).  The host
// keeps a client's exception handlers apart from the machine and drops
// them with the client, so nothing needs putting back at the end.  SIGINT,
// Ctrl-C and Ctrl-Break, is ctrl_c.cpp's.
#include "ctrl_c.h"
#include "exception_hook.h"
#include "image_address.h"

#include <machine_signals.h>
#include <platform/pc/cpu.h>
#include <signal.h>
#include <stdint.h>

namespace {

// The library's delivery, from the first dos_catch_signal.
signal_delivery delivery;

}  // namespace

extern "C" {
extern const uint32_t dos32_fault_entries[];  // the code of four entries, 4 bytes each
extern uint32_t dos32_old_fault_handlers[4][2];
extern uint32_t dos32_fault_record[7];
extern uint16_t dos32_fault_data_selector;
[[noreturn]] void dos32_fault_report(void);
}

namespace {

// The slots' exceptions.
constexpr uint8_t fault_vectors[] = {EXCEPTION_DIVIDE_ERROR, EXCEPTION_STACK_FAULT,
                                     EXCEPTION_GENERAL_PROTECTION, EXCEPTION_PAGE_FAULT};
constexpr uint32_t fault_entry_bytes = 4;  // push byte, jmp short

bool install(int slot)
{
    return dos32_hook_exception(fault_vectors[slot], dos32_code_selector(),
                                uint32_t(uintptr_t(dos32_fault_entries)) + slot * fault_entry_bytes,
                                dos32_old_fault_handlers[slot]);
}

}  // namespace

extern "C" {

int dos_catch_signal(int sig, signal_delivery deliver)
{
    delivery = deliver;
    __asm__("movw %%ds, %0" : "=r"(dos32_fault_data_selector));
    if (sig == SIGFPE)
        return install(0) ? 0 : -1;
    if (sig == SIGSEGV)
        return install(1) && install(2) && install(3) ? 0 : -1;
    if (sig == SIGINT)
        return dos32_catch_ctrl_c(deliver);
    return 0;
}

[[noreturn]] void dos32_fault(void)
{
    delivery(dos32_fault_record[0] == 0 ? SIGFPE : SIGSEGV);
    dos32_fault_report();
}
}

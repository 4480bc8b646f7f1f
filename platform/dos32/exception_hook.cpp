// dos32_hook_exception (exception_hook.h).
#include "exception_hook.h"
#include "int31.h"

// Offers the handler to a linked debugger first, and otherwise swaps it in through two DPMI calls.
bool dos32_hook_exception(uint8_t vector, uint16_t selector, uint32_t offset, uint32_t old[2])
{
    // The debugger reads the new handler from old and overwrites it with the previous one.
    old[0] = offset;
    old[1] = selector;
    if (dos32_debugger_pass_faults_to && dos32_debugger_pass_faults_to(vector, old))
        return true;
    int31_regs r = {};
    r.eax = DPMI_GET_EXCEPTION_HANDLER;
    r.ebx = vector;
    if (!int31(r))
        return false;
    // Stored before the set call, so old is complete before the new handler can run.
    old[0] = r.edx;
    old[1] = uint16_t(r.ecx);
    r = {};
    r.eax = DPMI_SET_EXCEPTION_HANDLER;
    r.ebx = vector;
    r.ecx = selector;
    r.edx = offset;
    return int31(r);
}

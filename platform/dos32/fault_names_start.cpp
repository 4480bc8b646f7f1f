// dos_fault_names_start: in a program with its functions' names (the link
// asks for it, cmake/symbol_table.cmake), a static constructor that sets
// fault_names_vectors.asm's handlers of the exceptions the DPMI host
// reports (the host's, which stay the chain of a fault in the report
// itself, or under the gdb stub's when it was set first: exception_hook.h).  dos32_name_fault then ends the
// program as the host does
// - text mode, the host's one line, status 255 - with the names of the
// place and its callers after the line (fault_trace.h).  The line is made
// here as the host makes it (stub/dpmi_host/exceptions.asm): the host
// calls nothing of the client once it reports, and its own line must stay
// the first.
#include "exception_hook.h"
#include "image_address.h"

#include <fault_trace.h>
#include <os_calls.h>

#include <platform/hw.h>
#include <platform/pc/bios.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>
#include <stdint.h>

extern "C" {
extern const uint32_t dos32_name_fault_entries[];  // the code of six entries, 4 bytes each
extern uint32_t dos32_old_name_handlers[6][2];
extern uint32_t dos32_named_fault[8];  // slot, error, EIP, CS, EFLAGS, ESP, SS, EBP
extern uint16_t dos32_name_fault_selector;
}

namespace {

struct named_exception {
    uint8_t vector;
    const char *name;
};

// In the order of the entries' slots.
constexpr named_exception exceptions[] = {
    {EXCEPTION_DIVIDE_ERROR, "divide error"},
    {EXCEPTION_INVALID_OPCODE, "invalid opcode"},
    {EXCEPTION_SEGMENT_NOT_PRESENT, "segment not present"},
    {EXCEPTION_STACK_FAULT, "stack fault"},
    {EXCEPTION_GENERAL_PROTECTION, "general protection"},
    {EXCEPTION_PAGE_FAULT, "page fault"},
};
constexpr uint32_t entry_bytes = 4;       // push byte, jmp short
constexpr uint32_t overflow_margin = 64;  // the host's: ESP this close to 0 is an overflow
constexpr uint8_t fault_status = 0xFF;    // the host's after an exception

enum record { SLOT, ERROR, EIP, CS, EFLAGS, ESP, SS, EBP };

char line[96];

char *put(char *at, const char *text)
{
    while (*text != 0)
        *at++ = *text++;
    return at;
}

char *put_hex(char *at, uint32_t value, int digits)
{
    for (int i = digits - 1; i >= 0; i--, value >>= 4)
        at[i] = "0123456789ABCDEF"[value & 0xF];
    return at + digits;
}

// The host's judgement: a stack or protection fault with ESP at the bottom
// of its segment, or its lowest byte in use past the segment's limit.
bool is_stack_overflow(uint8_t vector, uint32_t esp, uint16_t ss)
{
    if (vector != EXCEPTION_STACK_FAULT && vector != EXCEPTION_GENERAL_PROTECTION)
        return false;
    if (esp < overflow_margin)
        return true;
    uint32_t limit;
    uint8_t valid;
    __asm__("lsll %k2, %0\n\tsetz %1" : "=r"(limit), "=q"(valid) : "r"(uint32_t(ss)) : "cc");
    return valid && esp - 1 > limit;
}

void text_mode()
{
    const uint8_t mode = peek8(BDA_VIDEO_MODE);
    if (mode <= VIDEO_MODE_TEXT || mode == VIDEO_MODE_MONO)
        return;
    interrupt_regs regs = {};
    regs.ax = VIDEO_SET_MODE << 8 | VIDEO_MODE_TEXT;
    call_real_interrupt(INT_VIDEO_BIOS, &regs);
}

}  // namespace

extern "C" {

__attribute__((constructor)) void dos_fault_names_start(void)
{
    __asm__("movw %%ds, %0" : "=r"(dos32_name_fault_selector));
    const uint16_t cs = dos32_code_selector();
    for (uint32_t slot = 0; slot < sizeof exceptions / sizeof exceptions[0]; slot++)
        dos32_hook_exception(exceptions[slot].vector, cs,
                             uint32_t(uintptr_t(dos32_name_fault_entries)) + slot * entry_bytes,
                             dos32_old_name_handlers[slot]);
}

// From the trampoline, on the report's stack: "stack overflow: " or not,
// "CPU exception 0Dh (general protection) at 003F:00010254", the error
// code when there is room, then the names.
[[noreturn]] void dos32_name_fault(void)
{
    const uint32_t *fault = dos32_named_fault;
    const named_exception &exception = exceptions[fault[SLOT]];
    const bool overflow = is_stack_overflow(exception.vector, fault[ESP], uint16_t(fault[SS]));
    char *at = line;
    if (overflow)
        at = put(at, "stack overflow: ");
    at = put(at, "CPU exception ");
    at = put_hex(at, exception.vector, 2);
    at = put(at, "h (");
    at = put(at, exception.name);
    at = put(at, ") at ");
    at = put_hex(at, fault[CS], 4);
    *at++ = ':';
    at = put_hex(at, fault[EIP], 8);
    if (!overflow) {
        at = put(at, ", error code ");
        at = put_hex(at, fault[ERROR], 4);
    }
    at = put(at, "\r\n");
    text_mode();
    dos_write(DOS_STDERR, line, uint16_t(at - line));
    // A stack other than the program's (none of its frames) as none.
    dos_fault_trace(fault[EIP], fault[EBP],
                    uint16_t(fault[SS]) == dos32_name_fault_selector ? fault[ESP] : 1);
    dos_exit(fault_status);
}
}

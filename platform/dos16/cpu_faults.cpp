// cpu_faults.h: the vectors set in the vector table itself with interrupts
// off, as keyboard_irq.cpp does, and put back at the end where they are
// still ours; under the gdb stub's entries where it holds them already
// (debugger_faults.h).  The entries are cpu_fault_vectors.asm's.
#include "cpu_faults.h"
#include "debugger_faults.h"
#include "exit_steps.h"
#include "fault_end.h"
#include "vector_table.h"

#include <platform/hw.h>
#include <signal.h>

using dos16::code_segment;
using dos16::entry;
using dos16::vector_address;

extern "C" {
void dos16_divide_error_entry();
void dos16_invalid_opcode_entry();
void dos16_no_coprocessor_entry();
extern uint32_t dos16_old_fault_vectors[];  // in the order of `faults`
}

signal_delivery dos16_sigfpe_delivery;

namespace {

struct cpu_fault {
    uint8_t vector;
    void (*entry)();
    const char *line;  // the report after the name, CS:IP left to fill
};

const cpu_fault faults[] = {
    {EXCEPTION_DIVIDE_ERROR, dos16_divide_error_entry, ": CPU exception 00h (divide error) at "},
    {EXCEPTION_INVALID_OPCODE, dos16_invalid_opcode_entry, ": CPU exception 06h (invalid opcode) at "},
    {EXCEPTION_NO_COPROCESSOR, dos16_no_coprocessor_entry, ": CPU exception 07h (no coprocessor) at "},
};

bool hooked;

void restore()
{
    __asm__ volatile("cli" : : : "memory");
    for (unsigned i = 0; i < sizeof faults / sizeof faults[0]; i++)
        if (peek32(vector_address(faults[i].vector)) == entry(faults[i].entry))
            poke32(vector_address(faults[i].vector), dos16_old_fault_vectors[i]);
    __asm__ volatile("sti" : : : "memory");
    hooked = false;
}

dos16::exit_step restore_at_exit = {restore, nullptr, false};

char *put_hex(char *at, uint16_t value)
{
    for (int i = 3; i >= 0; i--, value >>= 4)
        at[i] = "0123456789ABCDEF"[value & 0xF];
    return at + 4;
}

}  // namespace

extern "C" {

void dos16_catch_cpu_faults(void)
{
    if (hooked)
        return;
    __asm__ volatile("cli" : : : "memory");
    for (unsigned i = 0; i < sizeof faults / sizeof faults[0]; i++) {
        uint32_t &old = dos16_old_fault_vectors[i];
        old = entry(faults[i].entry);
        if (dos16_debugger_pass_faults_to && dos16_debugger_pass_faults_to(faults[i].vector, old))
            continue;
        old = peek32(vector_address(faults[i].vector));
        poke32(vector_address(faults[i].vector), entry(faults[i].entry));
    }
    __asm__ volatile("sti" : : : "memory");
    hooked = true;
    dos16::run_at_exit(restore_at_exit);
}

// From the entries, on the program's stack, for a fault in its code.
__attribute__((noreturn)) void dos16_cpu_fault(uint32_t vector, uint32_t ip, uint32_t frame, uint32_t sp)
{
    if (vector == EXCEPTION_DIVIDE_ERROR && dos16_sigfpe_delivery)
        dos16_sigfpe_delivery(SIGFPE);
    // The default, or the handler returned: the report.
    const cpu_fault *fault = faults;
    while (fault->vector != vector)
        fault++;
    static char line[64];
    char *at = line;
    for (const char *from = fault->line; *from != 0;)
        *at++ = *from++;
    at = put_hex(at, code_segment());
    *at++ = ':';
    at = put_hex(at, uint16_t(ip));
    *at++ = '\r';
    *at++ = '\n';
    dos16::fault_end(line, uint16_t(at - line), ip, frame, sp);
}
}

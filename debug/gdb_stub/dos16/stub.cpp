// The gdb stub in a real-mode .COM: the program's INT 00h, 01h, 03h and
// 06h, the UART's IRQ, the timer's and INT 21h set in the vector table
// (traps.asm),
// hardware breakpoints in the debug registers themselves (real mode is
// level 0).  gdb's addresses are the .COM's offsets, as in its ELF file:
// the program's one segment, CS = DS = SS; what lies outside it is not
// reachable from gdb.  The end of the program (dos_exit's steps) puts the
// vectors back; its INT 21h 4Ch tells gdb the status.
#include "../binding.h"

#include <platform/dos16/debugger_faults.h>
#include <platform/dos16/exit_steps.h>
#include <platform/dos16/vector_table.h>

#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <stdint.h>

using namespace gdb_stub;

extern "C" {
void gdb_dos16_trap_entries();  // 6 bytes each: push word, jmp near
void gdb_dos16_irq_entry();
void gdb_dos16_timer_entry();
extern uint32_t gdb_dos16_old_timer;
void gdb_dos16_int21_entry();
extern uint32_t gdb_dos16_registers[REGISTER_COUNT];
extern uint32_t gdb_dos16_trap;  // the slot
extern uint32_t gdb_dos16_chain;
extern uint32_t gdb_dos16_old_int21;
extern uint16_t gdb_dos16_uart_base;
extern volatile uint8_t gdb_dos16_interrupt_requested;
uint32_t gdb_dos16_stopped();
void gdb_dos16_exiting(uint32_t status);
}

namespace {

constexpr uint8_t trapped_vectors[] = {EXCEPTION_DIVIDE_ERROR, EXCEPTION_DEBUG, EXCEPTION_BREAKPOINT,
                                       EXCEPTION_INVALID_OPCODE};
constexpr unsigned TRAPS = sizeof trapped_vectors;
constexpr uint16_t TRAP_ENTRY_BYTES = 6;
constexpr uint8_t VECTOR_DOS = 0x21;
constexpr uint8_t IRQ0_VECTOR = 0x08;
constexpr uint16_t PIC1_DATA = 0x21;
constexpr uint32_t SEGMENT_BYTES = 0x10000;
constexpr unsigned HARDWARE_BREAKPOINTS = 4;  // DR0-DR3

uint32_t read_dr6()
{
    uint32_t value;
    __asm__ volatile("movl %%dr6, %0" : "=r"(value));
    return value;
}

void write_dr6(uint32_t value) { __asm__ volatile("movl %0, %%dr6" : : "r"(value)); }

void write_dr7(uint32_t value) { __asm__ volatile("movl %0, %%dr7" : : "r"(value)); }

void write_address_register(unsigned n, uint32_t linear)
{
    switch (n) {
    case 0: __asm__ volatile("movl %0, %%dr0" : : "r"(linear)); break;
    case 1: __asm__ volatile("movl %0, %%dr1" : : "r"(linear)); break;
    case 2: __asm__ volatile("movl %0, %%dr2" : : "r"(linear)); break;
    default: __asm__ volatile("movl %0, %%dr3" : : "r"(linear)); break;
    }
}

class dos16_program : public program_state {
public:
    bool read_memory(uint32_t address, uint8_t *bytes, uint32_t count) override
    {
        if (!in_segment(address, count))
            return false;
        const volatile uint8_t *from = reinterpret_cast<const volatile uint8_t *>(address);
        for (uint32_t i = 0; i < count; i++)
            bytes[i] = from[i];
        return true;
    }
    bool write_memory(uint32_t address, const uint8_t *bytes, uint32_t count) override
    {
        if (!in_segment(address, count))
            return false;
        volatile uint8_t *to = reinterpret_cast<volatile uint8_t *>(address);
        for (uint32_t i = 0; i < count; i++)
            to[i] = bytes[i];
        return true;
    }
    // DR0-DR3 as execute breakpoints (R/W and LEN 0), each enabled locally.
    bool set_hardware_breakpoint(uint32_t address) override
    {
        if (!in_segment(address, 1))
            return false;
        for (unsigned n = 0; n < HARDWARE_BREAKPOINTS; n++)
            if (used_[n] && addresses_[n] == address)
                return true;
        for (unsigned n = 0; n < HARDWARE_BREAKPOINTS; n++)
            if (!used_[n]) {
                used_[n] = true;
                addresses_[n] = address;
                write_address_register(n, (uint32_t(dos16::code_segment()) << 4) + address);
                enable();
                return true;
            }
        return false;
    }
    bool clear_hardware_breakpoint(uint32_t address) override
    {
        for (unsigned n = 0; n < HARDWARE_BREAKPOINTS; n++)
            if (used_[n] && addresses_[n] == address) {
                used_[n] = false;
                enable();
                return true;
            }
        return false;
    }
    // Whether a breakpoint was hit since the last stop; DR6 cleared.
    bool hardware_hit()
    {
        bool any = false;
        for (bool used : used_)
            any = any || used;
        if (!any)
            return false;
        uint32_t dr6 = read_dr6();
        write_dr6(dr6 & ~DR6_HITS);
        uint32_t ours = 0;
        for (unsigned n = 0; n < HARDWARE_BREAKPOINTS; n++)
            if (used_[n])
                ours |= 1u << n;
        return (dr6 & ours) != 0;
    }
    void resume_in(void (*end)())
    {
        registers[REG_EIP] = uint16_t(uintptr_t(end));
        registers[REG_CS] = dos16::code_segment();
        // On the program's own stack, where the end's check of the stack
        // against the heap expects SP.
        registers[REG_ESP] &= ~uint32_t(3);
        registers[REG_SS] = dos16::code_segment();
        registers[REG_DS] = dos16::code_segment();
        registers[REG_ES] = dos16::code_segment();
        registers[REG_EFLAGS] = FLAG_INTERRUPT | FLAG_RESERVED_1;
    }
    void clear_hardware_breakpoints()
    {
        bool any = false;
        for (bool &used : used_) {
            any = any || used;
            used = false;
        }
        if (any)
            write_dr7(0);
    }

private:
    static bool in_segment(uint32_t address, uint32_t count)
    {
        return address < SEGMENT_BYTES && count <= SEGMENT_BYTES - address;
    }
    void enable()
    {
        uint32_t dr7 = 0;
        for (unsigned n = 0; n < HARDWARE_BREAKPOINTS; n++)
            if (used_[n])
                dr7 |= DR7_LOCAL_ENABLE << (2 * n);
        write_dr7(dr7 ? dr7 | DR7_LOCAL_EXACT : 0);
    }

    uint32_t addresses_[HARDWARE_BREAKPOINTS] = {};
    bool used_[HARDWARE_BREAKPOINTS] = {};
};

// Made before every constructor of the default order (101 is the first
// a program may name), so that a program may wait for gdb in one of its
// own; the line and the session too, below.
__attribute__((init_priority(101))) dos16_program the_program;
uint8_t irq;
uint8_t old_pic_mask_bit;
uint32_t old_vectors[TRAPS];
// Where the faults gdb does not keep go: the old vectors, or the handlers
// the binding set under the stub's since (debugger_faults.h).
uint32_t passed_to[TRAPS];
uint32_t old_irq_vector;

uint32_t trap_entry(unsigned slot)
{
    return uint32_t(dos16::code_segment()) << 16 |
        uint16_t(uintptr_t(gdb_dos16_trap_entries) + slot * TRAP_ENTRY_BYTES);
}

// Vector VECTOR back to OLD where it is still ENTRY.
void put_back(uint8_t vector, uint32_t entry, uint32_t old)
{
    if (peek32(dos16::vector_address(vector)) == entry)
        poke32(dos16::vector_address(vector), old);
}

// The end's step: the traps' and the IRQ's vectors back, before the steps
// of what was hooked before the stub (listed earlier, so run later) put
// theirs back.  INT 21h stays for the exit's 4Ch.
void put_back_traps()
{
    __asm__ volatile("cli" : : : "memory");
    line.receive_interrupts(false);
    port_out8(PIC1_DATA, uint8_t(port_in8(PIC1_DATA) | old_pic_mask_bit));
    for (unsigned i = 0; i < TRAPS; i++)
        put_back(trapped_vectors[i], trap_entry(i), old_vectors[i]);
    put_back(uint8_t(IRQ0_VECTOR + irq), dos16::entry(gdb_dos16_irq_entry), old_irq_vector);
    put_back(IRQ0_VECTOR, dos16::entry(gdb_dos16_timer_entry), gdb_dos16_old_timer);
    the_program.clear_hardware_breakpoints();
    __asm__ volatile("sti" : : : "memory");
}

dos16::exit_step put_back_at_exit = {put_back_traps, nullptr, false};

}  // namespace

namespace gdb_stub {

program_state &program = the_program;

bool hardware_hit() { return the_program.hardware_hit(); }

void resume_in(void (*end)()) { the_program.resume_in(end); }

__attribute__((init_priority(101))) uart_line line(COM1_BASE);
__attribute__((init_priority(101))) session gdb(line, the_program);

bool install()
{
    bool com2 = gdb_port_is_com2();
    line = uart_line(com2 ? COM2_BASE : COM1_BASE);
    if (!line.present()) {
        report_missing_port(com2);
        return false;
    }
    irq = com2 ? COM2_IRQ : COM1_IRQ;
    gdb_dos16_uart_base = line.base();
    line.open();
    __asm__ volatile("cli" : : : "memory");
    for (unsigned i = 0; i < TRAPS; i++) {
        old_vectors[i] = peek32(dos16::vector_address(trapped_vectors[i]));
        passed_to[i] = old_vectors[i];
        poke32(dos16::vector_address(trapped_vectors[i]), trap_entry(i));
    }
    const uint32_t irq_vector = dos16::vector_address(uint8_t(IRQ0_VECTOR + irq));
    old_irq_vector = peek32(irq_vector);
    poke32(irq_vector, dos16::entry(gdb_dos16_irq_entry));
    gdb_dos16_old_timer = peek32(dos16::vector_address(IRQ0_VECTOR));
    poke32(dos16::vector_address(IRQ0_VECTOR), dos16::entry(gdb_dos16_timer_entry));
    gdb_dos16_old_int21 = peek32(dos16::vector_address(VECTOR_DOS));
    poke32(dos16::vector_address(VECTOR_DOS), dos16::entry(gdb_dos16_int21_entry));
    const uint8_t bit = uint8_t(1u << irq);
    const uint8_t mask = port_in8(PIC1_DATA);
    old_pic_mask_bit = mask & bit;
    port_out8(PIC1_DATA, uint8_t(mask & ~bit));
    __asm__ volatile("sti" : : : "memory");
    dos16::run_at_exit(put_back_at_exit);
    installed = true;
    return true;
}

void unhook_at_exit()
{
    __asm__ volatile("cli" : : : "memory");
    put_back(VECTOR_DOS, dos16::entry(gdb_dos16_int21_entry), gdb_dos16_old_int21);
    __asm__ volatile("sti" : : : "memory");
}

}  // namespace gdb_stub

extern "C" {

// From traps.asm: 0 resumes the program with gdb_dos16_registers, 1 goes
// on to the vector's old handler (gdb_dos16_chain).
uint32_t gdb_dos16_stopped()
{
    const unsigned slot = gdb_dos16_trap;
    const trap what = {trapped_vectors[slot], 0, false, false};
    if (stopped(what, gdb_dos16_registers, gdb_dos16_interrupt_requested) != resumption::pass_signal)
        return 0;
    gdb_dos16_chain = passed_to[slot];
    return 1;
}

// debugger_faults.h: a handler the binding sets once the stub holds the
// vector goes under the stub's; the vector is put back to the one the
// stub found, which is where that handler's own end step would put it.
bool dos16_debugger_pass_faults_to(uint8_t vector, uint32_t &handler)
{
    for (unsigned i = 0; installed && i < TRAPS; i++)
        if (trapped_vectors[i] == vector) {
            const uint32_t before = passed_to[i];
            passed_to[i] = handler;
            handler = before;
            return true;
        }
    return false;
}

// From traps.asm at INT 21h 4Ch, after the end's steps.
void gdb_dos16_exiting(uint32_t status) { exiting(uint8_t(status)); }
}

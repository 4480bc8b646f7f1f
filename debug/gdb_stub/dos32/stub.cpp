// The gdb stub in a DPMI client: the program's exceptions through DPMI
// 0203h (traps.asm), gdb's Ctrl-C through the UART's IRQ and the timer's
// (0205h), its exit
// through INT 21h in protected mode (0205h), hardware breakpoints through
// the host's watchpoints (0B00h-0B03h).  gdb's addresses are the image's
// offsets, the ones of the program's ELF file: a pointer through DS, up to
// its limit (which takes in the heap's regions in extended memory).
#include "../binding.h"

#include <platform/dos32/exception_hook.h>
#include <platform/dos32/image_address.h>
#include <platform/dos32/int31.h>
#include <platform/pc/dpmi.h>

#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <stdint.h>

using namespace gdb_stub;

extern "C" {
extern const uint8_t gdb_dos32_trap_entries[];  // 4 bytes each: push byte, jmp short
void gdb_dos32_irq_entry();
void gdb_dos32_timer_entry();
extern uint32_t gdb_dos32_old_timer[2];
void gdb_dos32_int21_entry();
extern uint32_t gdb_dos32_registers[REGISTER_COUNT];
extern uint32_t gdb_dos32_trap[2];  // slot, error code
extern uint32_t gdb_dos32_chain[2];
extern uint32_t gdb_dos32_old_int21[2];
extern uint16_t gdb_dos32_data_selector;
extern uint16_t gdb_dos32_uart_base;
extern volatile uint8_t gdb_dos32_interrupt_requested;
uint32_t gdb_dos32_stopped();
void gdb_dos32_exiting(uint32_t status);
}

namespace {

constexpr uint8_t trapped_vectors[] = {EXCEPTION_DIVIDE_ERROR, EXCEPTION_DEBUG,
                                       EXCEPTION_BREAKPOINT,   EXCEPTION_INVALID_OPCODE,
                                       EXCEPTION_STACK_FAULT,  EXCEPTION_GENERAL_PROTECTION,
                                       EXCEPTION_PAGE_FAULT};
constexpr unsigned TRAPS = sizeof trapped_vectors;
constexpr uint32_t TRAP_ENTRY_BYTES = 4;
constexpr uint8_t IRQ0_VECTOR = 0x08;
constexpr uint16_t PIC1_DATA = 0x21;
constexpr unsigned HARDWARE_BREAKPOINTS = 4;  // DR0-DR3
constexpr uint32_t END_STACK_BYTES = 1024;

uint32_t data_limit()
{
    uint32_t limit;
    __asm__("lsll %k1, %0" : "=r"(limit) : "r"(uint32_t(dos32_data_selector())));
    return limit;
}

bool get_handler(uint16_t function, uint8_t vector, uint32_t old[2])
{
    int31_regs r = {};
    r.eax = function;
    r.ebx = vector;
    if (!int31(r))
        return false;
    old[0] = r.edx;
    old[1] = uint16_t(r.ecx);
    return true;
}

bool set_handler(uint16_t function, uint8_t vector, uint16_t selector, uint32_t offset)
{
    int31_regs r = {};
    r.eax = function;
    r.ebx = vector;
    r.ecx = selector;
    r.edx = offset;
    return int31(r);
}

class dos32_program : public program_state {
public:
    bool read_memory(uint32_t address, uint8_t *bytes, uint32_t count) override
    {
        if (!reachable(address, count))
            return false;
        const volatile uint8_t *from = reinterpret_cast<const volatile uint8_t *>(address);
        for (uint32_t i = 0; i < count; i++)
            bytes[i] = from[i];
        return true;
    }
    bool write_memory(uint32_t address, const uint8_t *bytes, uint32_t count) override
    {
        if (!reachable(address, count))
            return false;
        volatile uint8_t *to = reinterpret_cast<volatile uint8_t *>(address);
        for (uint32_t i = 0; i < count; i++)
            to[i] = bytes[i];
        return true;
    }
    bool set_hardware_breakpoint(uint32_t address) override
    {
        for (watch &w : watches_)
            if (w.used && w.address == address)
                return true;
        for (watch &w : watches_) {
            if (w.used)
                continue;
            uint32_t linear = dos32_image_base() + address;
            int31_regs r = {};
            r.eax = DPMI_SET_WATCHPOINT;
            r.ebx = linear >> 16;
            r.ecx = linear & 0xFFFF;
            r.edx = uint32_t(DPMI_WATCH_EXECUTE) << 8 | 1;
            if (!int31(r))
                return false;
            w = {address, uint16_t(r.ebx), true};
            return true;
        }
        return false;
    }
    bool clear_hardware_breakpoint(uint32_t address) override
    {
        for (watch &w : watches_)
            if (w.used && w.address == address) {
                int31_regs r = {};
                r.eax = DPMI_CLEAR_WATCHPOINT;
                r.ebx = w.handle;
                w.used = false;
                return int31(r);
            }
        return false;
    }
    // Whether a watchpoint was hit since the last stop; each hit reset.
    bool hardware_hit()
    {
        bool hit = false;
        for (watch &w : watches_) {
            if (!w.used)
                continue;
            int31_regs r = {};
            r.eax = DPMI_WATCHPOINT_STATE;
            r.ebx = w.handle;
            if (int31(r) && (r.eax & 1))
                hit = true;
            r = {};
            r.eax = DPMI_RESET_WATCHPOINT;
            r.ebx = w.handle;
            int31(r);
        }
        return hit;
    }
    void resume_in(void (*end)())
    {
        registers[REG_EIP] = uint32_t(uintptr_t(end));
        registers[REG_CS] = dos32_code_selector();
        registers[REG_ESP] = uint32_t(uintptr_t(end_stack + END_STACK_BYTES));
        registers[REG_SS] = dos32_data_selector();
        registers[REG_EFLAGS] = FLAG_INTERRUPT | FLAG_RESERVED_1;
    }
    void clear_hardware_breakpoints()
    {
        for (watch &w : watches_)
            if (w.used)
                clear_hardware_breakpoint(w.address);
    }

private:
    struct watch {
        uint32_t address;
        uint16_t handle;
        bool used;
    };

    static bool reachable(uint32_t address, uint32_t count)
    {
        uint32_t limit = data_limit();
        return count == 0 || (address <= limit && count - 1 <= limit - address);
    }

    watch watches_[HARDWARE_BREAKPOINTS] = {};
    alignas(16) uint8_t end_stack[END_STACK_BYTES];
};

// Made before every constructor of the default order (101 is the first
// a program may name), so that a program may wait for gdb in one of its
// own; the line and the session too, below.
__attribute__((init_priority(101))) dos32_program the_program;
uint8_t irq;
uint8_t old_pic_mask_bit;
// Where the faults gdb does not keep go: the handlers the stub found, or
// the ones the program set under the stub's since (exception_hook.h); put
// back at the end.
uint32_t passed_to[TRAPS][2];
uint32_t old_irq_vector[2];

}  // namespace

namespace gdb_stub {

program_state &program = the_program;

bool hardware_hit() { return the_program.hardware_hit(); }

void resume_in(void (*end)()) { the_program.resume_in(end); }

__attribute__((init_priority(101))) uart_line line(COM1_BASE);
__attribute__((init_priority(101))) session gdb(line, the_program);

void unhook_at_exit()
{
    line.receive_interrupts(false);
    port_out8(PIC1_DATA, uint8_t(port_in8(PIC1_DATA) | old_pic_mask_bit));
    set_handler(DPMI_SET_PM_VECTOR, uint8_t(IRQ0_VECTOR + irq), uint16_t(old_irq_vector[1]),
                old_irq_vector[0]);
    set_handler(DPMI_SET_PM_VECTOR, INT_DOS, uint16_t(gdb_dos32_old_int21[1]), gdb_dos32_old_int21[0]);
    set_handler(DPMI_SET_PM_VECTOR, IRQ0_VECTOR, uint16_t(gdb_dos32_old_timer[1]), gdb_dos32_old_timer[0]);
    for (unsigned i = 0; i < TRAPS; i++)
        set_handler(DPMI_SET_EXCEPTION_HANDLER, trapped_vectors[i], uint16_t(passed_to[i][1]),
                    passed_to[i][0]);
    the_program.clear_hardware_breakpoints();
}

bool install()
{
    bool com2 = gdb_port_is_com2();
    line = uart_line(com2 ? COM2_BASE : COM1_BASE);
    irq = com2 ? COM2_IRQ : COM1_IRQ;
    if (!line.present()) {
        report_missing_port(com2);
        return false;
    }
    gdb_dos32_uart_base = line.base();
    gdb_dos32_data_selector = dos32_data_selector();
    const uint16_t cs = dos32_code_selector();
    for (unsigned i = 0; i < TRAPS; i++)
        if (!get_handler(DPMI_GET_EXCEPTION_HANDLER, trapped_vectors[i], passed_to[i]))
            return false;
    if (!get_handler(DPMI_GET_PM_VECTOR, uint8_t(IRQ0_VECTOR + irq), old_irq_vector) ||
        !get_handler(DPMI_GET_PM_VECTOR, INT_DOS, gdb_dos32_old_int21) ||
        !get_handler(DPMI_GET_PM_VECTOR, IRQ0_VECTOR, gdb_dos32_old_timer))
        return false;
    line.open();
    for (unsigned i = 0; i < TRAPS; i++)
        set_handler(DPMI_SET_EXCEPTION_HANDLER, trapped_vectors[i], cs,
                    uint32_t(uintptr_t(gdb_dos32_trap_entries)) + i * TRAP_ENTRY_BYTES);
    set_handler(DPMI_SET_PM_VECTOR, uint8_t(IRQ0_VECTOR + irq), cs, uint32_t(uintptr_t(gdb_dos32_irq_entry)));
    set_handler(DPMI_SET_PM_VECTOR, INT_DOS, cs, uint32_t(uintptr_t(gdb_dos32_int21_entry)));
    set_handler(DPMI_SET_PM_VECTOR, IRQ0_VECTOR, cs, uint32_t(uintptr_t(gdb_dos32_timer_entry)));
    const uint8_t bit = uint8_t(1u << irq);
    const uint8_t mask = port_in8(PIC1_DATA);
    old_pic_mask_bit = mask & bit;
    port_out8(PIC1_DATA, uint8_t(mask & ~bit));
    installed = true;
    return true;
}

}  // namespace gdb_stub

extern "C" {

// From traps.asm: 0 resumes the program with gdb_dos32_registers, 1 goes
// on to the handler the exception had before (gdb_dos32_chain).
uint32_t gdb_dos32_stopped()
{
    const unsigned slot = gdb_dos32_trap[0];
    const trap what = {trapped_vectors[slot], gdb_dos32_trap[1], false, false};
    if (stopped(what, gdb_dos32_registers, gdb_dos32_interrupt_requested) != resumption::pass_signal)
        return 0;
    gdb_dos32_chain[0] = passed_to[slot][0];
    gdb_dos32_chain[1] = passed_to[slot][1];
    return 1;
}

// exception_hook.h: a handler the program sets once the stub holds the
// exception goes under the stub's.
bool dos32_debugger_pass_faults_to(uint8_t vector, uint32_t handler[2])
{
    for (unsigned i = 0; installed && i < TRAPS; i++)
        if (trapped_vectors[i] == vector) {
            for (unsigned part = 0; part < 2; part++) {
                const uint32_t before = passed_to[i][part];
                passed_to[i][part] = handler[part];
                handler[part] = before;
            }
            return true;
        }
    return false;
}

// From traps.asm at INT 21h 4Ch.
void gdb_dos32_exiting(uint32_t status) { exiting(uint8_t(status)); }
}

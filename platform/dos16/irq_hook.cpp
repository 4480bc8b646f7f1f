// irq_hook.h in real mode: the line's vector pointed at its entry in
// irq_hook.asm in the interrupt vector table itself, with interrupts off,
// and put back the same way, as keyboard_irq.cpp does.  An exit step puts
// back every line still hooked, and another makes the end writes, so that
// an end by _Exit, abort or a CPU fault (fault_end.h: all through dos_exit)
// leaves the vectors, the masks and the devices as an exit does.  While a
// line is ours the CPU faults are caught (cpu_faults.h), as the keyboard's
// hook does: a fault then ends the program through those steps.
#include "cpu_faults.h"
#include "exit_steps.h"
#include "vector_table.h"

#include <platform/hw.h>
#include <platform/irq_hook.h>
#include <platform/irq_lines.h>
#include <platform/pc/cpu.h>

extern "C" {
extern char dos16_irq_entries[];
extern uint32_t dos16_irq_chain;
int dos16_irq_dispatch(uint32_t line);
}

namespace {

constexpr uint16_t entry_bytes = 8;  // irq_hook.asm's ENTRY_BYTES
constexpr uint16_t settle_port = 0x80;

irq_function functions[IRQ_LINES];
uint32_t old_vectors[IRQ_LINES];
uint16_t old_bits[IRQ_LINES];
uint16_t hooked;

irq_end_write end_writes[IRQ_END_WRITES];
uint8_t end_write_count;

void unhook_every_line()
{
    for (uint8_t irq = 0; irq < IRQ_LINES; irq++)
        irq_unhook(irq);
}

void make_end_writes()
{
    const uint8_t count = end_write_count;
    end_write_count = 0;
    for (uint8_t i = 0; i < count; i++) {
        port_out8(end_writes[i].port, end_writes[i].value);
        for (uint8_t r = 0; r < end_writes[i].settle; r++)
            port_in8(settle_port);
    }
}

dos16::exit_step unhook_at_exit = {unhook_every_line, nullptr, false};
dos16::exit_step end_writes_at_exit = {make_end_writes, nullptr, false};

uint32_t entry_of(uint8_t irq)
{
    return uint32_t(dos16::code_segment()) << 16 |
        uint16_t(uintptr_t(dos16_irq_entries) + uint32_t(irq) * entry_bytes);
}

}  // namespace

extern "C" {

int dos16_irq_dispatch(uint32_t line)
{
    const irq_function function = functions[line];
    if (function && function() == IRQ_DONE)
        return 0;
    dos16_irq_chain = old_vectors[line];
    return 1;
}

uint32_t irq_disable(void)
{
    uint16_t flags;
    __asm__ volatile("pushfw\n\t"
                     "popw %0\n\t"
                     "cli"
                     : "=r"(flags)
                     :
                     : "memory");
    return flags;
}

void irq_restore(uint32_t state)
{
    if (state & FLAG_INTERRUPT)
        __asm__ volatile("sti" : : : "memory");
}

int irq_hook(uint8_t irq, irq_function function)
{
    if (irq >= IRQ_LINES || !function || (hooked >> irq & 1))
        return -1;
    const uint32_t vector = dos16::vector_address(irq_lines::vector_of(irq));
    const uint32_t interrupts = irq_disable();
    functions[irq] = function;
    old_vectors[irq] = peek32(vector);
    poke32(vector, entry_of(irq));
    old_bits[irq] = irq_lines::unmask(irq);
    hooked = uint16_t(hooked | 1u << irq);
    irq_restore(interrupts);
    dos16::run_at_exit(unhook_at_exit);
    dos16_catch_cpu_faults();
    return 0;
}

void irq_unhook(uint8_t irq)
{
    if (irq >= IRQ_LINES || !(hooked >> irq & 1))
        return;
    const uint32_t interrupts = irq_disable();
    hooked = uint16_t(hooked & ~(1u << irq));
    uint16_t keep = 0;
    for (uint8_t other = 0; other < IRQ_LINES; other++)
        if (hooked >> other & 1)
            keep = uint16_t(keep | irq_lines::bits_of(other));
    irq_lines::put_back(irq, old_bits[irq], keep);
    poke32(dos16::vector_address(irq_lines::vector_of(irq)), old_vectors[irq]);
    functions[irq] = nullptr;
    irq_restore(interrupts);
}

void irq_end(uint8_t irq) { irq_lines::end_of_interrupt(irq); }

int irq_end_writes(const irq_end_write *writes, uint8_t count)
{
    if (count > IRQ_END_WRITES)
        return -1;
    const uint32_t interrupts = irq_disable();
    for (uint8_t i = 0; i < count; i++)
        end_writes[i] = writes[i];
    end_write_count = count;
    irq_restore(interrupts);
    if (count > 0)
        dos16::run_at_exit(end_writes_at_exit);
    return 0;
}
}

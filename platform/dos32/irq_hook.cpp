// irq_hook.h under DPMI: a line's protected-mode vector (0204h, 0205h)
// pointed at its entry in irq_hook.asm, and its real-mode vector (0200h,
// 0201h) at a real-mode callback (0303h) whose procedure runs the same
// function, the image locked for interrupt time while a line is hooked
// (0600h, 0601h; conventional memory, which is never paged, needs no
// lock).  A step the host refuses undoes those before it.  However the
// client ends the host puts back both vectors and the PIC masks; the end
// writes are made by dos32_end_int21 at the DOS exit of the program's PSP,
// which the host's end makes too.
#include <platform/hw.h>
#include <platform/irq_hook.h>
#include <platform/irq_lines.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

#include "image_address.h"
#include "int31.h"
#include "irq_hook_real.h"

extern "C" {
extern char dos32_irq_pm_entries[];
extern char dos32_irq_rm_entries[];
extern uint16_t dos32_irq_data_selector;
extern uint32_t dos32_irq_chain[2];  // offset, selector
extern uint32_t dos32_irq_real_chain[IRQ_LINES];
extern char dos32_end_int21[];
extern uint32_t dos32_end_old_int21;
extern uint16_t dos32_end_psp;
extern volatile uint8_t dos32_end_count;
extern irq_end_write dos32_end_list[IRQ_END_WRITES];
extern char __image_end[];  // image.ld
int dos32_irq_dispatch(uint32_t line, uint32_t from_real_mode);
}

namespace {

constexpr uint32_t entry_bytes = 4;  // irq_hook.asm's ENTRY_BYTES
constexpr uint32_t conventional_end = 0x100000;
constexpr uint32_t int21_vector = uint32_t(INT_DOS) * IVT_ENTRY_BYTES;

struct line_state {
    irq_function function;
    uint16_t old_pm_selector;
    uint32_t old_pm_offset;
    uint32_t callback;  // segment:offset, or 0: a real-mode handler of the caller's
    uint16_t old_bits;
    bool passed_on;  // chained in protected mode, to a handler that reflects it to real mode
};

line_state lines[IRQ_LINES];
uint8_t call_structures[IRQ_LINES][RMC_BYTES];
uint16_t hooked;
bool locked;
bool int21_taken;

uint16_t code_selector()
{
    uint16_t value;
    __asm__("movw %%cs, %0" : "=r"(value));
    return value;
}

bool lock_region(uint32_t function)
{
    const uint32_t base = dos32_image_base(), bytes = uint32_t(uintptr_t(__image_end));
    int31_regs r = {function, base >> 16, base & 0xFFFF, 0, bytes >> 16, bytes & 0xFFFF};
    return int31(r);
}

bool lock_image()
{
    if (locked)
        return true;
    locked = lock_region(DPMI_LOCK_REGION);
    const uint32_t base = dos32_image_base(), bytes = uint32_t(uintptr_t(__image_end));
    return locked || (base < conventional_end && bytes <= conventional_end - base);
}

// Once no line is hooked: nothing of the image runs at interrupt time.
void unlock_image()
{
    if (locked)
        lock_region(DPMI_UNLOCK_REGION);
    locked = false;
}

// 0303h wants the procedure at DS:ESI: DS is the code selector for the call.
bool allocate_callback(uint8_t irq, uint32_t &segment_offset)
{
    uint32_t eax = DPMI_ALLOCATE_CALLBACK, ecx, edx;
    uint8_t refused;
    __asm__ volatile("pushl %%ds\n\t"
                     "movw %w[code], %%ds\n\t"
                     "int %[dpmi]\n\t"
                     "popl %%ds\n\t"
                     "setc %[refused]"
                     : "+a"(eax), "=c"(ecx), "=d"(edx), [refused] "=qm"(refused)
                     : [code] "r"(code_selector()),
                       "S"(uint32_t(uintptr_t(dos32_irq_rm_entries)) + irq * entry_bytes),
                       "D"(call_structures[irq]), [dpmi] "i"(INT_DPMI)
                     : "memory", "cc");
    segment_offset = (ecx & 0xFFFF) << 16 | (edx & 0xFFFF);
    return !refused;
}

void free_callback(uint32_t segment_offset)
{
    int31_regs r = {DPMI_FREE_CALLBACK, 0, segment_offset >> 16, segment_offset & 0xFFFF, 0, 0};
    int31(r);
}

bool set_pm(uint8_t vector, uint16_t selector, uint32_t offset)
{
    int31_regs r = {DPMI_SET_PM_VECTOR, vector, selector, offset, 0, 0};
    return int31(r);
}

bool set_real(uint8_t vector, uint32_t segment_offset)
{
    int31_regs r = {DPMI_SET_REAL_VECTOR, vector, segment_offset >> 16, segment_offset & 0xFFFF, 0, 0};
    return int31(r);
}

void free_callback_of(const line_state &l)
{
    if (l.callback)
        free_callback(l.callback);
}

// Everything but the masks; false (nothing changed) when the host refused.
// The real-mode vector goes to `real_handler`, or to a callback for 0.
bool take_vectors(uint8_t irq, line_state &l, uint32_t real_handler)
{
    const uint8_t vector = irq_lines::vector_of(irq);
    int31_regs pm = {DPMI_GET_PM_VECTOR, vector, 0, 0, 0, 0};
    int31_regs real = {DPMI_GET_REAL_VECTOR, vector, 0, 0, 0, 0};
    l.callback = 0;
    if (!int31(pm) || !int31(real) || (!real_handler && !allocate_callback(irq, l.callback)))
        return false;
    l.old_pm_selector = uint16_t(pm.ecx);
    l.old_pm_offset = pm.edx;
    dos32_irq_real_chain[irq] = (real.ecx & 0xFFFF) << 16 | (real.edx & 0xFFFF);
    if (!set_real(vector, real_handler ? real_handler : l.callback)) {
        free_callback_of(l);
        return false;
    }
    if (!set_pm(vector, code_selector(), uint32_t(uintptr_t(dos32_irq_pm_entries)) + irq * entry_bytes)) {
        set_real(vector, dos32_irq_real_chain[irq]);
        free_callback_of(l);
        return false;
    }
    return true;
}

uint16_t program_psp()
{
    interrupt_regs regs = {};
    regs.ax = uint16_t(DOS_GET_PSP << 8);
    call_real_interrupt(INT_DOS, &regs);
    return regs.bx;
}

// The real-mode entry's address: its image offset is a multiple of 16.
uint32_t end_entry()
{
    const uint32_t offset = uint32_t(uintptr_t(dos32_end_int21));
    return uint32_t(dos32_image_segment + (offset >> PARAGRAPH_SHIFT)) << 16;
}

}  // namespace

extern "C" {

// The host's own handler of an IRQ, which a chain from protected mode goes
// on to, reflects it to real mode, where the vector is ours too: the
// function has run already, and the IRQ goes on to the real-mode handler
// that was there before.  (A handler that does not reflect leaves the flag
// until the line's next IRQ in protected mode clears it.)
int dos32_irq_dispatch(uint32_t line, uint32_t from_real_mode)
{
    line_state &l = lines[line];
    if (from_real_mode && l.passed_on) {
        l.passed_on = false;
        return 1;
    }
    l.passed_on = false;
    if (l.function && l.function() == IRQ_DONE)
        return 0;
    if (!from_real_mode) {
        l.passed_on = true;
        dos32_irq_chain[0] = l.old_pm_offset;
        dos32_irq_chain[1] = l.old_pm_selector;
    }
    return 1;
}

uint32_t irq_disable(void)
{
    uint32_t flags;
    __asm__ volatile("pushfl\n\t"
                     "popl %0\n\t"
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

int irq_hook(uint8_t irq, irq_function function) { return dos32_irq_hook_real(irq, function, 0); }

int dos32_irq_hook_real(uint8_t irq, irq_function function, uint32_t real_handler)
{
    if (irq >= IRQ_LINES || !function || (hooked >> irq & 1) || !lock_image())
        return -1;
    dos32_irq_data_selector = dos32_data_selector();
    line_state &l = lines[irq];
    l.function = function;
    const uint32_t interrupts = irq_disable();
    const bool taken = take_vectors(irq, l, real_handler);
    if (taken) {
        l.old_bits = irq_lines::unmask(irq);
        hooked = uint16_t(hooked | 1u << irq);
    }
    irq_restore(interrupts);
    if (!taken && hooked == 0)
        unlock_image();
    return taken ? 0 : -1;
}

void irq_unhook(uint8_t irq)
{
    if (irq >= IRQ_LINES || !(hooked >> irq & 1))
        return;
    line_state &l = lines[irq];
    const uint32_t interrupts = irq_disable();
    hooked = uint16_t(hooked & ~(1u << irq));
    uint16_t keep = 0;
    for (uint8_t other = 0; other < IRQ_LINES; other++)
        if (hooked >> other & 1)
            keep = uint16_t(keep | irq_lines::bits_of(other));
    irq_lines::put_back(irq, l.old_bits, keep);
    const uint8_t vector = irq_lines::vector_of(irq);
    set_pm(vector, l.old_pm_selector, l.old_pm_offset);
    set_real(vector, dos32_irq_real_chain[irq]);
    free_callback_of(l);
    l.function = nullptr;
    irq_restore(interrupts);
    if (hooked == 0)
        unlock_image();
}

void irq_end(uint8_t irq) { irq_lines::end_of_interrupt(irq); }

// INT 21h is taken while there are writes to make, and given back when the
// list is cleared (the entry gives it back itself at the exit), unless
// something took it after us: then the entry stays, with nothing to write.
int irq_end_writes(const irq_end_write *writes, uint8_t count)
{
    if (count > IRQ_END_WRITES)
        return -1;
    const uint16_t psp = count > 0 ? program_psp() : dos32_end_psp;
    const uint32_t interrupts = irq_disable();
    dos32_end_count = 0;
    for (uint8_t i = 0; i < count; i++)
        dos32_end_list[i] = writes[i];
    if (count > 0 && (!int21_taken || peek32(int21_vector) != end_entry())) {
        dos32_end_psp = psp;
        dos32_end_old_int21 = peek32(int21_vector);
        poke32(int21_vector, end_entry());
        int21_taken = true;
    } else if (count == 0 && int21_taken && peek32(int21_vector) == end_entry()) {
        poke32(int21_vector, dos32_end_old_int21);
        int21_taken = false;
    }
    dos32_end_count = count;
    irq_restore(interrupts);
    return 0;
}
}

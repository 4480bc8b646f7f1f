/*
 * The machine-level operations DPMITEST needs (dpmi_calls.asm): INT 31h and
 * a reflected software interrupt with a block of registers, the selector
 * instructions, GS as a scratch segment register (FS is the library's
 * window), CLI/STI (which CLOCKTST uses too), the processor's type, a read
 * with EFLAGS.AC set, the real-mode probe handler, and a real-mode IRQ 0
 * hook with the spin that waits for it, and two protected-mode handlers.
 */
#ifndef TESTS_DOS32_DPMI_CALLS_H
#define TESTS_DOS32_DPMI_CALLS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Registers into and out of an interrupt (layout shared with dpmi_calls.asm). */
typedef struct call_regs {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
    uint16_t es;    /* ES during the call */
    uint16_t gs;    /* GS during the call, and as it came back (GS keeps it) */
    uint32_t flags; /* EFLAGS after the call */
    uint16_t fs;    /* FS during the call, and as it came back (the caller's FS is kept) */
} call_regs;

void dpmi_int31(call_regs *regs);
/* INT PROBE_VECTOR from protected mode, which the host reflects. */
void soft_int_probe(call_regs *regs);
#define PROBE_VECTOR 0x66
/* INT 21h (not with AH = 4Ch) and INT 2Fh from protected mode. */
void soft_int_dos(call_regs *regs);
void soft_int_multiplex(call_regs *regs);

uint16_t read_cs(void);
uint16_t read_ds(void);
uint16_t read_ss(void);
uint16_t read_gs(void);
void load_gs(uint16_t selector);
uint32_t gs_peek32(uint32_t offset);
void gs_poke32(uint32_t offset, uint32_t value);

/* LSL and LAR: the limit and the access rights (the descriptor's bytes 5
 * and 6 in bits 8-23); 0 and ok = 0 when the CPU refuses the selector. */
uint32_t seg_limit(uint16_t selector, int *ok);
uint32_t seg_rights(uint16_t selector, int *ok);
int seg_readable(uint16_t selector); /* VERR */
int seg_writable(uint16_t selector); /* VERW */

/* 3 for a 386, 4 for a 486 without CPUID, else the CPUID family. */
uint32_t processor_type(void);

/* The doubleword at p, read with EFLAGS.AC set (exception 11h where p is
 * misaligned, if CR0.AM is set). */
uint32_t read_with_alignment_check(const void *p);

void interrupts_off(void);
void interrupts_on(void);

/* The real-mode probe: a handler for PROBE_VECTOR, to be copied to
 * conventional memory with its data.  At `probe_seen` it stores the
 * registers it was entered with, laid out as the DPMI real-mode call
 * structure (flags: those of its IRET frame; IP: FLAGS at entry; CS: 0;
 * SP and SS: its stack); it then loads the general registers, DS, ES, FS,
 * GS and FLAGS from the structure at `probe_answer` and returns with
 * RETF 2, handing those flags back. */
extern const uint8_t probe_start[];
extern const uint8_t probe_seen[];
extern const uint8_t probe_answer[];
extern const uint8_t probe_entry[];
extern const uint8_t probe_end[];

/* The real-mode IRQ 0 hook, copied to conventional memory the same way:
 * it chains to the far address at `hook_chain` and, while the doubleword
 * at `hook_armed` is nonzero, sets every status flag in its IRET frame,
 * inverts ESI and EDI, and clears `hook_armed`.  spin_until_hook_ran arms
 * it (GS:EAX of the block: hook_armed) and spins with the block's
 * registers and EFLAGS, touching none of them but ECX, until it has run;
 * the block then holds the registers and EFLAGS as the client had them. */
extern const uint8_t hook_start[];
extern const uint8_t hook_chain[];
extern const uint8_t hook_armed[];
extern const uint8_t hook_entry[];
extern const uint8_t hook_end[];
void spin_until_hook_ran(call_regs *regs);

/* Protected-mode interrupt handlers for 0205h, one on each block: entered,
 * it counts and stores EAX, EBX, ESI, EDI, CS and EFLAGS as it finds them;
 * then, while `chains` is nonzero, it jumps to chain_selector:chain_offset
 * (the interrupt's own frame on the stack), else it inverts EAX and
 * returns with IRETD.  It finds its block through CS: `ds` is the
 * program's data selector. */
typedef struct pm_hook {
    uint32_t ds;
    uint32_t chain_offset, chain_selector;
    uint32_t chains;
    uint32_t count;
    uint32_t eax, ebx, esi, edi, cs, flags;
} pm_hook;
extern pm_hook soft_hook;
extern pm_hook tick_hook;
void soft_hook_entry(void);
void tick_hook_entry(void);

/* An exception handler for 0203h: it counts, stores the frame it was
 * called with (error code, then EIP, CS, EFLAGS, ESP and SS of the fault)
 * and its own SS, moves the frame's EIP `skip` bytes on and returns with
 * RETF, every register kept.  Found through CS like the handlers above. */
typedef struct exception_hook_block {
    uint32_t ds;
    uint32_t skip;
    uint32_t count;
    uint32_t error, eip, cs, eflags, esp, ss;
    uint32_t handler_ss;
} exception_hook_block;
extern exception_hook_block exception_hook;
void exception_hook_entry(void);

/* A 2-byte instruction that faults: DIV by zero at divide_fault_at, MOV GS
 * of `selector` at selector_fault_at, with ESP then at fault_esp.  They
 * return FAULT_PASSED when a handler moved on past the fault and ESI and
 * EDI came through unchanged. */
#define FAULT_PASSED 0x600DF00D
#define FAULT_BYTES 2
uint32_t divide_fault(void);
uint32_t selector_fault(uint16_t selector);
extern const uint8_t divide_fault_at[];
extern const uint8_t selector_fault_at[];
extern uint32_t fault_esp;

/* INT 31h with DS = CS (0303h takes the procedure in DS:ESI). */
void dpmi_int31_code_ds(call_regs *regs);

/* INT 31h with `count` words (not 0) pushed, words[0] at SS:ESP, for
 * 0300h-0302h's CX. */
void dpmi_int31_words(call_regs *regs, const uint16_t *words, uint32_t count);

/* A callback procedure for 0303h: it takes the far return address off the
 * real-mode stack into the structure's CS:IP and moves its SP on by
 * `frame_bytes` (4: the caller made a far call; 6: an interrupt), puts
 * NOT EBX in the structure's EAX, counts, stores the real-mode stack's
 * DS:ESI, its own SS and EFLAGS and the structure's ES:EDI, and returns
 * with IRETD.  Found through CS; `ds` is the program's data selector. */
typedef struct callback_hook_block {
    uint32_t ds;
    uint32_t frame_bytes;
    uint32_t count;
    uint32_t stack_sp, stack_ds;
    uint32_t ss, flags;
    uint32_t struct_es, struct_edi;
} callback_hook_block;
extern callback_hook_block callback_hook;
void callback_entry(void);

/* A raw switch down and up again (0305h, 0306h): real mode runs
 * raw_entry in a DOS block holding the code from raw_start to raw_end,
 * with DS, ES, SS and CS its segment and SP stack_top; it stores what it
 * found there at raw_seen (as a real-mode call structure: DS ES FS GS SS
 * SP EBP CS FLAGS), calls the real-mode state routine at raw_save_rm,
 * stores INT 12h's AX after raw_seen and switches back through raw_to_pm.
 * EBP is `ebp` on the way down; what came back is stored. */
typedef struct raw_trip_args {
    uint32_t to_real_offset, to_real_selector;
    uint32_t save_pm_offset, save_pm_selector;
    uint32_t block_selector, block_segment;
    uint32_t stack_top;
    uint32_t ebp;
    uint32_t ebp_back, fs_back, gs_back, flags_back;
} raw_trip_args;
void raw_trip(raw_trip_args *args);
extern const uint8_t raw_start[];
extern const uint8_t raw_to_pm[];
extern const uint8_t raw_save_rm[];
extern const uint8_t raw_seen[];
extern const uint8_t raw_entry[];
extern const uint8_t raw_end[];
#define RAW_BIOS_KB_OFFSET 50 /* after raw_seen */

#ifdef __cplusplus
}
#endif

#endif

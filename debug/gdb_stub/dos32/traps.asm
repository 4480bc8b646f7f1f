; The dos32 stub's entries (stub.cpp installs them with DPMI 0203h and
; 0205h):
; - the exception handlers: the host calls one on its exception stack,
;   interrupts off, the program's registers as they were, with the frame
;     return EIP, return CS, error code, EIP, CS, EFLAGS, ESP, SS
;   (stub/dpmi_host/exception_handlers.asm).  The entry keeps every
;   register in gdb_dos32_registers, calls gdb_dos32_stopped on a stack of
;   its own and, as it answers, resumes the program with the registers gdb
;   left (the last five through the frame) or goes on to the handler that
;   was there before (gdb passed the fault to the program);
; - the UART's IRQ: a Ctrl-C byte from gdb sets the trap flag of the
;   interrupted program's EFLAGS, so that it stops after one instruction;
; - the timer's IRQ 0, on its way to its old handler, does the same: an
;   IRQ of the UART's that comes in real mode goes to the real-mode
;   handler, not here, and its byte waits in the port for the next tick in
;   protected mode;
; - INT 21h in protected mode, where the program's exit (4Ch) comes: gdb is
;   told the status before the host ends it.

        bits 32

        global gdb_dos32_trap_entries
        global gdb_dos32_irq_entry
        global gdb_dos32_timer_entry
        global gdb_dos32_old_timer
        global gdb_dos32_int21_entry
        global gdb_dos32_registers
        global gdb_dos32_trap
        global gdb_dos32_chain
        global gdb_dos32_old_int21
        global gdb_dos32_data_selector
        global gdb_dos32_uart_base
        global gdb_dos32_interrupt_requested
        extern gdb_dos32_stopped
        extern gdb_dos32_exiting

%include "trap_facts.inc"

TRAP_SLOTS       equ 7          ; stub.cpp's trapped_vectors
STUB_STACK_BYTES equ 4096

; The host's frame above the entry's DS and slot.
F_DS     equ 0
F_SLOT   equ 4
F_ERROR  equ 16
F_EIP    equ 20
F_CS     equ 24
F_EFLAGS equ 28
F_ESP    equ 32
F_SS     equ 36

; With a Ctrl-C asked for and the interrupted code the program's own, its
; trap flag set in the interrupt's frame (EIP, CS, EFLAGS at ESP + %1), so
; that it stops after one more instruction.  AX lost.
%macro STOP_IF_ASKED 1
        cmp byte [gdb_dos32_interrupt_requested], 0
        je %%not
        mov ax, cs
        cmp ax, [esp + %1 + 4]
        jne %%not
        or dword [esp + %1 + 8], FLAG_TRAP
%%not:
%endmacro

        section .text.gdb_dos32_traps progbits alloc exec nowrite align=16
gdb_dos32_trap_entries:
%assign slot 0
%rep TRAP_SLOTS
        push byte slot
        jmp short trap_common
%assign slot slot + 1
%endrep

trap_common:
        push ds
        mov ds, [cs:gdb_dos32_data_selector]
        mov [gdb_dos32_registers + R_EAX], eax
        mov [gdb_dos32_registers + R_ECX], ecx
        mov [gdb_dos32_registers + R_EDX], edx
        mov [gdb_dos32_registers + R_EBX], ebx
        mov [gdb_dos32_registers + R_EBP], ebp
        mov [gdb_dos32_registers + R_ESI], esi
        mov [gdb_dos32_registers + R_EDI], edi
        xor eax, eax
        mov ax, [esp + F_DS]
        mov [gdb_dos32_registers + R_DS], eax
        mov ax, es
        mov [gdb_dos32_registers + R_ES], eax
        mov ax, fs
        mov [gdb_dos32_registers + R_FS], eax
        mov ax, gs
        mov [gdb_dos32_registers + R_GS], eax
        mov ax, [esp + F_CS]
        mov [gdb_dos32_registers + R_CS], eax
        mov ax, [esp + F_SS]
        mov [gdb_dos32_registers + R_SS], eax
        mov eax, [esp + F_EIP]
        mov [gdb_dos32_registers + R_EIP], eax
        mov eax, [esp + F_EFLAGS]
        mov [gdb_dos32_registers + R_EFLAGS], eax
        mov eax, [esp + F_ESP]
        mov [gdb_dos32_registers + R_ESP], eax
        movzx eax, byte [esp + F_SLOT]
        mov [gdb_dos32_trap], eax
        mov eax, [esp + F_ERROR]
        mov [gdb_dos32_trap + 4], eax

        ; gdb's conversation on our own stack: the host's is 4 KB for
        ; every nested handler.
        mov [host_stack], esp
        mov [host_stack + 4], ss
        mov eax, ds
        mov es, eax
        mov ss, eax
        mov esp, stub_stack_top
        cld
        call gdb_dos32_stopped
        lss esp, [host_stack]
        mov [outcome], eax
        test eax, eax
        jnz .registers                  ; to the old handler: its frame as it came
        mov eax, [gdb_dos32_registers + R_EIP]
        mov [esp + F_EIP], eax
        mov eax, [gdb_dos32_registers + R_CS]
        mov [esp + F_CS], eax
        mov eax, [gdb_dos32_registers + R_EFLAGS]
        mov [esp + F_EFLAGS], eax
        mov eax, [gdb_dos32_registers + R_ESP]
        mov [esp + F_ESP], eax
        mov eax, [gdb_dos32_registers + R_SS]
        mov [esp + F_SS], eax
.registers:
        mov eax, [gdb_dos32_registers + R_DS]
        mov [esp + F_DS], eax
        mov es, [gdb_dos32_registers + R_ES]
        mov fs, [gdb_dos32_registers + R_FS]
        mov gs, [gdb_dos32_registers + R_GS]
        mov ecx, [gdb_dos32_registers + R_ECX]
        mov edx, [gdb_dos32_registers + R_EDX]
        mov ebx, [gdb_dos32_registers + R_EBX]
        mov ebp, [gdb_dos32_registers + R_EBP]
        mov esi, [gdb_dos32_registers + R_ESI]
        mov edi, [gdb_dos32_registers + R_EDI]
        mov eax, [gdb_dos32_registers + R_EAX]
        pop ds
        lea esp, [esp + 4]              ; the slot
        cmp byte [cs:outcome], 0
        jne .chain
        retf
.chain: jmp far [cs:gdb_dos32_chain]

; The UART's IRQ, from the client's stack: EIP, CS, EFLAGS of what it
; interrupted above DS, EAX and EDX.
gdb_dos32_irq_entry:
        push ds
        push eax
        push edx
        mov ds, [cs:gdb_dos32_data_selector]
        call drain_uart
        STOP_IF_ASKED 12
        mov al, PIC_EOI
        out PIC1_COMMAND, al
        pop edx
        pop eax
        pop ds
        iretd

; IRQ 0 (the same frame), then its old handler.
gdb_dos32_timer_entry:
        push ds
        push eax
        push edx
        mov ds, [cs:gdb_dos32_data_selector]
        call drain_uart
        STOP_IF_ASKED 12
        pop edx
        pop eax
        pop ds
        jmp far [cs:gdb_dos32_old_timer]

; Reads every byte the UART holds: a Ctrl-C among them (nothing else
; comes while the program runs) sets gdb_dos32_interrupt_requested.  DS
; ours; AL and DX lost.
drain_uart:
        mov dx, [gdb_dos32_uart_base]
        add dx, UART_LINE_STATUS
.next:  in al, dx
        test al, LSR_DATA_READY
        jz .done
        sub dx, UART_LINE_STATUS
        in al, dx
        add dx, UART_LINE_STATUS
        cmp al, CTRL_C
        jne .next
        mov byte [gdb_dos32_interrupt_requested], 1
        jmp .next
.done:  ret

; INT 21h: 4Ch tells gdb the status first.
gdb_dos32_int21_entry:
        cmp ah, DOS_EXIT
        jne .chain
        pushad
        push ds
        push es
        mov ds, [cs:gdb_dos32_data_selector]
        mov es, [cs:gdb_dos32_data_selector]
        cld
        movzx eax, al
        push eax
        call gdb_dos32_exiting
        add esp, 4
        pop es
        pop ds
        popad
.chain: jmp far [cs:gdb_dos32_old_int21]

        section .data
        align 4
gdb_dos32_registers:      times 16 dd 0
gdb_dos32_trap:           dd 0, 0       ; slot, error code
gdb_dos32_chain:          dd 0, 0       ; offset, selector
gdb_dos32_old_int21:      dd 0, 0
gdb_dos32_old_timer:      dd 0, 0
host_stack:               dd 0, 0       ; ESP, SS
outcome:                  dd 0
gdb_dos32_uart_base:      dw 0
gdb_dos32_data_selector:  dw 0
gdb_dos32_interrupt_requested: db 0

        section .bss nobits alloc noexec write align=16
stub_stack:     resb STUB_STACK_BYTES
stub_stack_top:

        section .note.GNU-stack noalloc noexec nowrite progbits

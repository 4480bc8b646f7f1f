; The dos16 stub's real-mode entries (stub.cpp sets the vectors):
; - INT 00h, 01h, 03h and 06h: every register kept in gdb_dos16_registers
;   (as an i386's, EIP the IP), gdb_dos16_stopped called on a stack of the
;   stub's own, then the program resumed with the registers gdb left (the
;   IRET frame built on the stack they name), or the interrupt's frame
;   handed as it came to the vector's old handler (gdb passed the fault);
; - the UART's IRQ: a Ctrl-C byte from gdb sets the trap flag of the
;   interrupted code when it is the program's, which stops it after one
;   instruction;
; - the timer's IRQ 0, on its way to its old handler: a Ctrl-C that came
;   while DOS or the BIOS ran stops the program at the first tick in its
;   own code;
; - INT 21h: at 4Ch gdb is told the exit status, then DOS's handler.

        bits    16
        cpu     386

        global  gdb_dos16_trap_entries
        global  gdb_dos16_irq_entry
        global  gdb_dos16_timer_entry
        global  gdb_dos16_old_timer
        global  gdb_dos16_int21_entry
        global  gdb_dos16_registers
        global  gdb_dos16_trap
        global  gdb_dos16_chain
        global  gdb_dos16_old_int21
        global  gdb_dos16_uart_base
        global  gdb_dos16_interrupt_requested
        extern  gdb_dos16_stopped
        extern  gdb_dos16_exiting

%include "trap_facts.inc"

TRAP_SLOTS       equ 4          ; stub.cpp's trapped_vectors
TRAP_ENTRY_BYTES equ 6          ; push word (3), jmp near (3)
STUB_STACK_BYTES equ 2048
IRET_FRAME_BYTES equ 6          ; IP, CS, FLAGS

%define REG(r) cs:gdb_dos16_registers + r

        section .text.gdb_dos16_traps progbits alloc exec nowrite align=1
gdb_dos16_trap_entries:
%assign slot 0
%rep TRAP_SLOTS
        push    strict word slot
        jmp     near trap_common
%assign slot slot + 1
%endrep

; Stack: the slot, then the interrupt's IP, CS and FLAGS.
trap_common:
        mov     [REG(R_EAX)], eax
        mov     [REG(R_ECX)], ecx
        mov     [REG(R_EDX)], edx
        mov     [REG(R_EBX)], ebx
        mov     [REG(R_EBP)], ebp
        mov     [REG(R_ESI)], esi
        mov     [REG(R_EDI)], edi
        xor     eax, eax
        mov     ax, ds
        mov     [REG(R_DS)], eax
        mov     ax, es
        mov     [REG(R_ES)], eax
        mov     ax, fs
        mov     [REG(R_FS)], eax
        mov     ax, gs
        mov     [REG(R_GS)], eax
        mov     ax, ss
        mov     [REG(R_SS)], eax
        mov     bp, sp
        mov     ax, [bp]
        mov     [cs:gdb_dos16_trap], eax
        mov     ax, [bp + 2]
        mov     [REG(R_EIP)], eax
        mov     ax, [bp + 4]
        mov     [REG(R_CS)], eax
        mov     ax, [bp + 6]
        mov     [REG(R_EFLAGS)], eax
        mov     eax, esp
        add     eax, 2 + IRET_FRAME_BYTES  ; SP before the interrupt
        mov     [REG(R_ESP)], eax
        mov     [cs:trap_stack], esp
        mov     [cs:trap_stack + 4], ss

        mov     ax, cs
        mov     ds, ax
        mov     es, ax
        mov     ss, ax
        mov     esp, stub_stack_top
        cld
        call    dword gdb_dos16_stopped
        mov     [outcome], al
        test    al, al
        jnz     .chain

        ; The IRET frame on the stack gdb's SS:ESP name.
        mov     es, [R_SS + gdb_dos16_registers]
        mov     edi, [R_ESP + gdb_dos16_registers]
        sub     edi, IRET_FRAME_BYTES
        mov     ax, [R_EIP + gdb_dos16_registers]
        mov     [es:di], ax
        mov     ax, [R_CS + gdb_dos16_registers]
        mov     [es:di + 2], ax
        mov     ax, [R_EFLAGS + gdb_dos16_registers]
        mov     [es:di + 4], ax
        mov     [resume_stack], edi
        mov     [resume_stack + 4], es
        lss     esp, [cs:resume_stack]
        call    load_registers
        iret

.chain: lss     esp, [cs:trap_stack]
        call    load_registers
        add     sp, 2                   ; the slot
        jmp     far [cs:gdb_dos16_chain]

; Every register but CS, SS and ESP from gdb_dos16_registers, without
; touching the stack below the return address.
load_registers:
        mov     es, [REG(R_ES)]
        mov     fs, [REG(R_FS)]
        mov     gs, [REG(R_GS)]
        mov     eax, [REG(R_EAX)]
        mov     ecx, [REG(R_ECX)]
        mov     edx, [REG(R_EDX)]
        mov     ebx, [REG(R_EBX)]
        mov     ebp, [REG(R_EBP)]
        mov     esi, [REG(R_ESI)]
        mov     edi, [REG(R_EDI)]
        mov     ds, [REG(R_DS)]
        ret

; The UART's IRQ.  Stack: BP, DX, AX over the interrupt's IP, CS, FLAGS.
gdb_dos16_irq_entry:
        push    ax
        push    dx
        push    bp
        mov     bp, sp
        mov     dx, [cs:gdb_dos16_uart_base]
        add     dx, UART_LINE_STATUS
.next:  in      al, dx
        test    al, LSR_DATA_READY
        jz      .done
        sub     dx, UART_LINE_STATUS
        in      al, dx
        add     dx, UART_LINE_STATUS
        cmp     al, CTRL_C
        jne     .next                   ; nothing else comes while it runs
        mov     byte [cs:gdb_dos16_interrupt_requested], 1
        mov     ax, cs
        cmp     ax, [bp + 8]            ; the program's own code: stop it there
        jne     .next
        or      word [bp + 10], FLAG_TRAP
        jmp     .next
.done:  mov     al, PIC_EOI
        out     PIC1_COMMAND, al
        pop     bp
        pop     dx
        pop     ax
        iret

; IRQ 0.  Stack: BP, AX over the interrupt's IP, CS, FLAGS.
gdb_dos16_timer_entry:
        cmp     byte [cs:gdb_dos16_interrupt_requested], 0
        je      .chain
        push    ax
        push    bp
        mov     bp, sp
        mov     ax, cs
        cmp     ax, [bp + 6]
        jne     .not_ours
        or      word [bp + 8], FLAG_TRAP
.not_ours:
        pop     bp
        pop     ax
.chain: jmp     far [cs:gdb_dos16_old_timer]

; INT 21h: 4Ch tells gdb the status first.
gdb_dos16_int21_entry:
        cmp     ah, DOS_EXIT
        jne     .chain
        pushad
        push    ds
        push    es
        mov     bx, cs
        mov     ds, bx
        mov     es, bx
        cld
        movzx   eax, al
        push    eax
        call    dword gdb_dos16_exiting
        add     sp, 4
        pop     es
        pop     ds
        popad
.chain: jmp     far [cs:gdb_dos16_old_int21]

        section .data
        align   4
gdb_dos16_registers:    times 16 dd 0
gdb_dos16_trap:         dd 0            ; the slot
gdb_dos16_chain:        dd 0            ; offset, segment
gdb_dos16_old_int21:    dd 0
gdb_dos16_old_timer:    dd 0
trap_stack:             dd 0, 0         ; ESP, SS
resume_stack:           dd 0, 0
gdb_dos16_uart_base:    dw 0
outcome:                db 0
gdb_dos16_interrupt_requested: db 0

        section .bss nobits alloc noexec write align=4
stub_stack:     resb STUB_STACK_BYTES
stub_stack_top:

        section .note.GNU-stack noalloc noexec nowrite progbits

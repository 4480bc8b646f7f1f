; The client's handlers (DPMI 0203h, signal_catch.cpp installs them) of the
; exceptions that are signals: 00h, the divide error, as SIGFPE; 0Ch, 0Dh
; and 0Eh, the stack, general protection and page faults, as SIGSEGV.
;
; The host calls a handler on its exception stack with interrupts off and
; the frame (stub/host/exception_handlers.asm)
;   return EIP, return CS, error code, EIP, CS, EFLAGS, ESP, SS
; of which the handler may change the last five.  Ours keeps the fault in
; dos32_fault_record and resumes the client at fault_trampoline, on a
; stack of its own in the image (the fault's SS:ESP may be what failed),
; which calls dos32_fault: the signal's handler may longjmp out; when it
; returns, or there is none, dos32_fault_report rebuilds the frame and
; jumps to the handler that was there before (the host's report, the same
; line and end as without ours).  A fault on that stack, in the handler
; itself, goes to the report at once.

        bits 32

        global dos32_fault_entries
        global dos32_fault_record
        global dos32_old_fault_handlers
        global dos32_fault_data_selector
        global dos32_fault_report
        extern dos32_fault

SIGNAL_STACK_BYTES equ 8192
CLEARED_FLAGS      equ 0500h            ; TF and DF

%include "client_fault_frame.inc"

        section .text.dos32_fault_entries progbits alloc exec nowrite align=16
dos32_fault_entries:
%macro FAULT_ENTRY 1
fault_entry_%1:
        push byte %1
        jmp short fault_common
%endmacro
        FAULT_ENTRY 0
        FAULT_ENTRY 1
        FAULT_ENTRY 2
        FAULT_ENTRY 3

fault_common:
        push ds
        push eax
        mov ds, [cs:dos32_fault_data_selector]
        mov eax, [esp + F_ESP]
        cmp eax, signal_stack
        jb .deliver
        cmp eax, signal_stack_top
        jbe .nested
.deliver:
        KEEP_FAULT dos32_fault_record
        mov dword [esp + F_EIP], fault_trampoline
        xor eax, eax
        mov ax, cs
        mov [esp + F_CS], eax
        and dword [esp + F_EFLAGS], ~CLEARED_FLAGS
        mov dword [esp + F_ESP], signal_stack_top
        mov ax, ds
        mov [esp + F_SS], eax
        pop eax
        pop ds
        add esp, 4                      ; the slot
        retf
.nested:
        movzx eax, byte [esp + F_SLOT]
        call set_chain_target
        pop eax
        pop ds
        add esp, 4
        jmp far [cs:chain_target]

; EAX = slot: chain_target = the handler that was there before.  DS: ours.
set_chain_target:
        push dword [dos32_old_fault_handlers + eax * 8]
        pop dword [chain_target]
        push dword [dos32_old_fault_handlers + eax * 8 + 4]
        pop dword [chain_target + 4]
        ret

; The client again, at level 3 on the signal stack, interrupts as they were.
fault_trampoline:
        mov eax, ss
        mov ds, eax
        mov es, eax
        cld
        call dos32_fault                ; does not return

; The frame of the fault rebuilt as the host gave it, for the handler that
; was there before.
dos32_fault_report:
        push dword [dos32_fault_record + R_SS]
        push dword [dos32_fault_record + R_ESP]
        push dword [dos32_fault_record + R_EFLAGS]
        push dword [dos32_fault_record + R_CS]
        push dword [dos32_fault_record + R_EIP]
        push dword [dos32_fault_record + R_ERROR]
        push dword 0                    ; the return CS:EIP: the report does not return
        push dword 0
        mov eax, [dos32_fault_record + R_SLOT]
        call set_chain_target
        jmp far [chain_target]

        section .data
        align 4
dos32_old_fault_handlers: times 4 dd 0, 0  ; offset, selector
dos32_fault_record:       times 7 dd 0
chain_target:             dd 0, 0
dos32_fault_data_selector: dw 0

        section .bss nobits alloc noexec write align=16
signal_stack:   resb SIGNAL_STACK_BYTES
signal_stack_top:

        section .note.GNU-stack noalloc noexec nowrite progbits

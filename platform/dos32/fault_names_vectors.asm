; The client's handlers (DPMI 0203h, fault_names_start.cpp installs them at
; the start of a program with its functions' names) of the exceptions the
; DPMI host reports: 00h, 06h, 0Bh, 0Ch, 0Dh and 0Eh.  The host calls one
; on its exception stack with the frame
;   return EIP, return CS, error code, EIP, CS, EFLAGS, ESP, SS
; (stub/dpmi_host/exception_handlers.asm).  Ours keeps the fault and EBP in
; dos32_named_fault and goes on, at the client's level, on a stack of its
; own (the fault's may be what failed), to dos32_name_fault: the host's
; line, the names, the end.  It never returns to the host, so it serves a
; SIGSEGV or SIGFPE handler set later (signal_faults.asm) as well, which
; chains here, frame rebuilt but with no way back, when it returns.  A
; fault on the report's stack, in the report itself, goes to the handler
; that was there before (the host's report) at once.

        bits 32

        global dos32_name_fault_entries
        global dos32_named_fault
        global dos32_old_name_handlers
        global dos32_name_fault_selector
        extern dos32_name_fault

REPORT_STACK_BYTES equ 2048
INTERRUPT_FLAG     equ 0200h

%include "client_fault_frame.inc"

        section .text.dos32_name_fault_entries progbits alloc exec nowrite align=16
dos32_name_fault_entries:
%assign slot 0
%rep 6
        push byte slot
        jmp short fault_common
%assign slot slot + 1
%endrep

fault_common:
        push ds
        push eax
        mov ds, [cs:dos32_name_fault_selector]
        mov eax, [esp + F_ESP]
        cmp eax, report_stack
        jb .record
        cmp eax, report_stack_top
        jbe .nested
.record:
        KEEP_FAULT dos32_named_fault
        mov [dos32_named_fault + R_EBP], ebp
        ; Never back to the host: onto the report's stack, the fault's
        ; interrupt flag again, and the report.
        mov eax, ds
        mov ss, eax
        mov esp, report_stack_top
        mov es, eax
        cld
        test dword [dos32_named_fault + R_EFLAGS], INTERRUPT_FLAG
        jz .report
        sti
.report:
        call dos32_name_fault           ; does not return
.nested:
        movzx eax, byte [esp + F_SLOT]
        push dword [dos32_old_name_handlers + eax * 8]
        pop dword [chain_target]
        push dword [dos32_old_name_handlers + eax * 8 + 4]
        pop dword [chain_target + 4]
        pop eax
        pop ds
        add esp, 4
        jmp far [cs:chain_target]

        section .data
        align 4
dos32_old_name_handlers:  times 6 dd 0, 0  ; offset, selector
dos32_named_fault:        times 8 dd 0
chain_target:             dd 0, 0
dos32_name_fault_selector: dw 0

        section .bss nobits alloc noexec write align=16
report_stack:   resb REPORT_STACK_BYTES
report_stack_top:

        section .note.GNU-stack noalloc noexec nowrite progbits

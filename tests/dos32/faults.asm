; FAULTS.EXE: a 32-bit client that ends in the CPU exception its command
; line names, to show the host's report and its clean exit:
;   DE      divide by zero                        exception 00h, error 0
;   UD      UD2                                   06h, 0
;   GP      a selector past the LDT into ES       0Dh, the selector
;   NP      a not-present descriptor into ES      0Bh, the selector
;   FREED   a far JMP to a descriptor it freed    0Dh, the selector (0Bh in
;           (0000h, then 0001h)                   DOSBox; the host's free entries
;                                                 are not type 0, at which
;                                                 DOSBox stops)
;   UNUSED  the same to the LDT's last entry,     0Dh, the selector (0Bh in
;           never handed out                      DOSBox)
;   HLT     a privileged instruction at level 3   0Dh, 0
;   INT3    INT 3, whose gate is for the CPU only 0Dh, the gate (3 * 8 + 2)
;   MODE13  mode 13h through the BIOS, then UD2   06h, 0 (the report in text mode)
;   X87     an unmasked x87 zero divide           10h, 0 (at the FDIV; it comes on
;                                                 IRQ 13, CR0.NE being clear)
;   CHAIN   DE with a handler (0203h) that chains 00h, 0 (the default's report)
;           to the default 0202h gave
;   MEMORY  DE with a 1 MB block from 0501h held    00h, 0 (the end frees the block)
;   HELD    DE holding what a client may leave     00h, 0 (the end gives the
;           to the end: blocks of 1 MB and 64 KB          blocks back and puts
;           (0501h), a DOS block (0100h), the real-       the vectors back)
;           mode INT 1Ch at an IRET in it (0201h),
;           INT 21h and IRQ 0 handlers that chain to
;           the defaults (0205h), a #UD handler (0203h)
;   IRQ     DE in its IRQ 0 handler (0205h), before   00h, 0 (the end sends the
;           the EOI                                       EOI the handler did not)
; Before the fault it prints "expect at=CCCC:EEEEEEEE error=XXXX" on
; standard output: where the report must point.  An unknown argument
; prints a usage line and exits with status 2; a case that does not fault,
; or whose DPMI calls before the fault fail, says so and exits with status 1.
;
; A flat image as the loader wants it (image.inc: image header); entered
; with EBX = its real-mode segment and ECX = the PSP selector.

        bits 32
%include "bios.inc"
%include "cpu.inc"
%include "dos.inc"
%include "dpmi.inc"
%include "image.inc"
%include "pic.inc"
%include "x87.inc"
%include "print.inc"            ; HEX_DIGIT

STACK_BYTES     equ 1024
VALID_BUT_ABSENT equ 1234h      ; TI set, index far past any LDT the host has
NEVER_HANDED_OUT equ 7FFh       ; TI set, index 255: the LDT's last entry, of 256
USAGE_STATUS    equ 2
INT3_GATE_ERROR equ 3 * 8 + 2   ; #GP error code of INT 3 through a DPL 0 gate: IDT bit set
NO_FAULT_STATUS equ 1
X87_WAIT_LOOPS  equ 100000      ; for IRQ 13 to come after the x87 raised the error
DIVIDE_ERROR    equ 0           ; the exception's number
MEMORY_BYTES    equ 100000h     ; the block MEMORY holds
SMALL_BYTES     equ 10000h      ; HELD's second block
DOS_BLOCK_PARAS equ 100h        ; HELD's DOS block
USER_TICK_VECTOR equ 1Ch        ; called by the BIOS at every timer tick
INVALID_OPCODE  equ 6
IRET_OPCODE     equ 0CFh

        org 0
        dd IMAGE_MAGIC, start, file_end, memory_end, stack_top, 0

start:
        mov [image_seg], bx
        mov [psp_selector], cx
        mov ax, ds
        mov es, ax

        ; The argument: the first word of the command tail, in capitals.
        mov gs, cx
        movzx ecx, byte [gs:PSP_TAIL_LENGTH]
        mov esi, PSP_TAIL
        mov edi, argument
.skip:  jecxz .parsed
        mov al, [gs:esi]
        cmp al, ' '
        jne .word
        inc esi
        dec ecx
        jmp .skip
.word:  jecxz .parsed
        mov al, [gs:esi]
        cmp al, ' '
        je .parsed
        cmp al, 'a'
        jb .upper
        sub al, 'a' - 'A'
.upper: stosb
        inc esi
        dec ecx
        cmp edi, argument_end
        jb .word
.parsed:
        mov byte [edi], 0
        xor eax, eax
        mov gs, ax

        ; Find it in the table of cases.
        mov ebx, cases
.find:  mov esi, [ebx]
        test esi, esi
        jz usage
        mov edi, argument
.compare:
        mov al, [esi]
        cmp al, [edi]
        jne .next
        inc esi
        inc edi
        test al, al
        jnz .compare
        jmp [ebx + 4]
.next:  add ebx, 8
        jmp .find

usage:
        mov esi, msg_usage
        call print
        mov ax, (DOS_EXIT << 8) | USAGE_STATUS
        int INT_DOS

; "expect at=CS:EIP error=EAX", with EIP from EDX.
expect:
        push eax
        push edx
        mov esi, msg_expect_at
        call print
        mov ax, cs
        movzx eax, ax
        mov ecx, 4
        call print_hex
        mov esi, msg_colon
        call print
        pop eax
        mov ecx, 8
        call print_hex
        pop eax
; " error=EAX" and the line's end.
print_error:
        push eax
        mov esi, msg_error
        call print
        pop eax
        mov ecx, 4
        call print_hex
        mov esi, msg_newline
        jmp print

; --- the cases -----------------------------------------------------------------

case_de:
        xor eax, eax
        mov edx, fault_de
        call expect
        xor edx, edx
        xor ecx, ecx
fault_de:
        div ecx

case_ud:
        xor eax, eax
        mov edx, fault_ud
        call expect
fault_ud:
        ud2

case_gp:
        mov eax, VALID_BUT_ABSENT & ~SELECTOR_RPL_MASK
        mov edx, fault_gp
        call expect
        mov ax, VALID_BUT_ABSENT
fault_gp:
        mov es, ax

case_np:
        mov ax, DPMI_ALLOCATE_DESCRIPTORS
        mov cx, 1
        int INT_DPMI
        mov [absent], ax
        mov bx, ax
        mov ax, cs
        and al, SELECTOR_RPL_MASK
        shl al, DESC_DPL_SHIFT
        or al, DESC_SEGMENT | DESC_WRITABLE             ; not present
        movzx ecx, al
        mov ax, DPMI_SET_RIGHTS
        int INT_DPMI
        movzx eax, word [absent]
        and eax, ~SELECTOR_RPL_MASK
        mov edx, fault_np
        call expect
        mov ax, [absent]
fault_np:
        mov es, ax

case_freed:
        mov ax, DPMI_ALLOCATE_DESCRIPTORS
        mov cx, 1
        int INT_DPMI
        jc not_held
        mov [freed_target + 4], ax
        mov bx, ax
        mov ax, DPMI_FREE_DESCRIPTOR
        int INT_DPMI
        jc not_held
        movzx eax, word [freed_target + 4]
        and eax, ~SELECTOR_RPL_MASK
        mov edx, fault_freed
        call expect
fault_freed:
        jmp far [freed_target]

case_unused:
        mov word [freed_target + 4], NEVER_HANDED_OUT
        mov eax, NEVER_HANDED_OUT & ~SELECTOR_RPL_MASK
        mov edx, fault_freed
        call expect
        jmp fault_freed

case_hlt:
        xor eax, eax
        mov edx, fault_hlt
        call expect
fault_hlt:
        hlt

case_int3:
        mov eax, INT3_GATE_ERROR
        mov edx, fault_int3
        call expect
fault_int3:
        int3

case_chain:
        mov ax, DPMI_GET_EXCEPTION_HANDLER
        mov bl, DIVIDE_ERROR
        int INT_DPMI
        mov [old_handler], edx
        mov [old_handler + 4], cx
        mov ax, DPMI_SET_EXCEPTION_HANDLER
        mov bl, DIVIDE_ERROR
        mov cx, cs
        mov edx, chain_handler
        int INT_DPMI
        jmp case_de
chain_handler:
        jmp far [cs:old_handler]

case_memory:
        mov ax, DPMI_ALLOCATE_MEMORY
        mov bx, MEMORY_BYTES >> 16
        mov cx, MEMORY_BYTES & 0FFFFh
        int INT_DPMI
        jmp case_de

case_held:
        mov ax, DPMI_ALLOCATE_MEMORY
        mov bx, MEMORY_BYTES >> 16
        mov cx, MEMORY_BYTES & 0FFFFh
        int INT_DPMI
        jc not_held
        mov ax, DPMI_ALLOCATE_MEMORY
        mov bx, SMALL_BYTES >> 16
        mov cx, SMALL_BYTES & 0FFFFh
        int INT_DPMI
        jc not_held
        mov ax, DPMI_DOS_ALLOCATE
        mov bx, DOS_BLOCK_PARAS
        int INT_DPMI
        jc not_held
        mov es, dx
        mov byte [es:0], IRET_OPCODE
        mov cx, ds
        mov es, cx
        mov cx, ax
        xor dx, dx
        mov ax, DPMI_SET_REAL_VECTOR
        mov bl, USER_TICK_VECTOR
        int INT_DPMI
        jc not_held
        mov bl, INT_DOS
        mov esi, old_int21
        mov edi, chain_int21
        call hook
        jc not_held
        mov bl, PIC1_VECTOR_BASE
        mov esi, old_irq0
        mov edi, chain_irq0
        call hook
        jc not_held
        mov ax, DPMI_SET_EXCEPTION_HANDLER
        mov bl, INVALID_OPCODE
        mov cx, cs
        mov edx, ud_handler
        int INT_DPMI
        jc not_held
        jmp case_de
not_held:
        mov esi, msg_not_held
        call print
        mov ax, (DOS_EXIT << 8) | NO_FAULT_STATUS
        int INT_DOS

; Vector BL's protected-mode handler kept at ESI (0204h) and set to CS:EDI;
; carry set when either call fails.
hook:
        mov ax, DPMI_GET_PM_VECTOR
        int INT_DPMI
        jc .done
        mov [esi], edx
        mov [esi + 4], cx
        mov ax, DPMI_SET_PM_VECTOR
        mov cx, cs
        mov edx, edi
        int INT_DPMI
.done:  ret

chain_int21:
        jmp far [cs:old_int21]
chain_irq0:
        jmp far [cs:old_irq0]
ud_handler:
        retf

case_irq:
        mov ax, DPMI_SET_PM_VECTOR
        mov bl, PIC1_VECTOR_BASE
        mov cx, cs
        mov edx, irq_handler
        int INT_DPMI
        jc not_held
        xor eax, eax
        mov edx, fault_irq
        call expect
        sti
.wait:  jmp .wait                       ; for the next tick
irq_handler:
        xor edx, edx
        xor ecx, ecx
fault_irq:
        div ecx

case_mode13:
        mov word [rm_call + RMC_EAX], (VIDEO_SET_MODE << 8) | VIDEO_MODE_13H
        mov bl, INT_VIDEO_BIOS
        call real_interrupt
        jmp case_ud

case_x87:
        xor eax, eax
        mov edx, fault_x87
        call expect
        fninit
        fnstcw [x87_control]
        and word [x87_control], ~X87_ZERO_DIVIDE_MASK
        fldcw [x87_control]
        fld1
        fldz
fault_x87:
        fdivp st1, st0
        fwait                           ; the error is raised at the next waiting instruction
        mov ecx, X87_WAIT_LOOPS
.wait:  loop .wait
        fninit
        mov esi, msg_no_fault
        call print
        mov ax, (DOS_EXIT << 8) | NO_FAULT_STATUS
        int INT_DOS

; --- output --------------------------------------------------------------------

; Real-mode interrupt BL with rm_call; rm_call cleared afterwards but for
; the next caller's own fields.
real_interrupt:
        mov edi, rm_call
        xor ecx, ecx
        xor bh, bh
        mov ax, DPMI_SIMULATE_INTERRUPT
        int INT_DPMI
        mov edi, rm_call
        mov ecx, RMC_BYTES
        xor al, al
        rep stosb
        ret

; The zero-terminated string at ESI to standard output.
print:
        mov edi, esi
        xor ecx, ecx
.len:   cmp byte [edi + ecx], 0
        je .write
        inc ecx
        jmp .len
.write: mov word [rm_call + RMC_EAX], DOS_WRITE << 8
        mov word [rm_call + RMC_EBX], DOS_STDOUT
        mov [rm_call + RMC_ECX], cx
        mov eax, esi
        and eax, (1 << PARAGRAPH_SHIFT) - 1
        mov [rm_call + RMC_EDX], ax
        mov eax, esi
        shr eax, PARAGRAPH_SHIFT
        add ax, [image_seg]
        mov [rm_call + RMC_DS], ax
        mov bl, INT_DOS
        jmp real_interrupt

; ECX hex digits of EAX to standard output.
print_hex:
        mov edi, hex_buffer
        mov edx, eax
        shl ecx, 2
        ror edx, cl
        shr ecx, 2
.digit: rol edx, 4
        mov al, dl
        HEX_DIGIT
        stosb
        loop .digit
        mov byte [edi], 0
        mov esi, hex_buffer
        jmp print

cases:
        dd name_de, case_de
        dd name_ud, case_ud
        dd name_gp, case_gp
        dd name_np, case_np
        dd name_freed, case_freed
        dd name_unused, case_unused
        dd name_hlt, case_hlt
        dd name_int3, case_int3
        dd name_mode13, case_mode13
        dd name_x87, case_x87
        dd name_chain, case_chain
        dd name_memory, case_memory
        dd name_held, case_held
        dd name_irq, case_irq
        dd 0

name_de         db "DE", 0
name_ud         db "UD", 0
name_gp         db "GP", 0
name_np         db "NP", 0
name_freed      db "FREED", 0
name_unused     db "UNUSED", 0
name_hlt        db "HLT", 0
name_int3       db "INT3", 0
name_mode13     db "MODE13", 0
name_x87        db "X87", 0
name_chain      db "CHAIN", 0
name_memory     db "MEMORY", 0
name_held       db "HELD", 0
name_irq        db "IRQ", 0
msg_usage       db "usage: FAULTS DE|UD|GP|NP|FREED|UNUSED|HLT|INT3|MODE13|X87|CHAIN|MEMORY|HELD|IRQ", 13, 10, 0
msg_not_held    db "a DPMI call before the fault failed", 13, 10, 0
msg_no_fault    db "no exception", 13, 10, 0
msg_expect_at   db "expect at=", 0
msg_colon       db ":", 0
msg_error       db " error=", 0
msg_newline     db 13, 10, 0

image_seg       dw 0
psp_selector    dw 0
absent          dw 0
freed_target    dd 0            ; FREED's and UNUSED's far pointer: offset, selector
                dw 0
old_handler     dd 0, 0         ; 0202h's default: offset, selector
old_int21       dd 0, 0         ; 0204h's defaults
old_irq0        dd 0, 0
x87_control     dw 0
argument        times 16 db 0
argument_end:
        db 0
hex_buffer      times 12 db 0
        align 4
rm_call         times RMC_BYTES db 0

        align 16
file_end:
        times STACK_BYTES db 0
stack_top:
memory_end:

; RUNWITH.COM STATE PROGRAM [ARGS]: runs PROGRAM in the machine state an
; earlier program may leave behind, named by the letters of STATE:
;   E   ESP's high half set (DOS loads only SP; a 32-bit program that ran
;       before can leave the high half nonzero)
;   A   CR0.AM set (alignment checks at level 3 with EFLAGS.AC)
;   N   CR0.NE set (x87 errors as exception 10h rather than on IRQ 13)
;   -   nothing: PROGRAM as DOS would start it, for its status line
; Prints "cr0 changed" when PROGRAM did not leave CR0.AM and CR0.NE as it
; found them, and "status S" with PROGRAM's exit status (or "exec error E"
; when DOS could not start it); then puts CR0 back and exits with the same
; status.  A 386 or later.
        cpu 386
        org 100h

%include "cpu.inc"
%include "dos.inc"
%include "print.inc"
%include "exec.inc"

STACK_BYTES     equ 512
ESP_HIGH_HALF   equ 0100h       ; SS:ESP then lies past the first 16 MB
STATE_NONE      equ '-'

start:
        mov sp, stack_top
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS

        ; STATE, then the program's name, then the rest for the program.
        call tail_start
        call skip_blanks
.state: cmp si, [tail_end]
        je usage
        lodsb
        cmp al, ' '
        je .named_state
        cmp al, STATE_NONE
        je .state
        and al, ~20h                    ; capitals
        cmp al, 'E'
        jne .not_e
        mov byte [set_esp], 1
        jmp .state
.not_e: mov edx, CR0_AM
        cmp al, 'A'
        je .cr0
        mov edx, CR0_NE
        cmp al, 'N'
        jne usage
.cr0:   or [cr0_bits], edx
        jmp .state
.named_state:
        call take_program
        jc usage

        mov eax, cr0
        mov [old_cr0], eax
        or eax, [cr0_bits]
        mov cr0, eax
        cmp byte [set_esp], 0
        je .exec
        cli
        movzx esp, sp
        or esp, ESP_HIGH_HALF << 16
        sti
.exec:  call exec_program
        movzx esp, sp                   ; the high half as DOS left it to us: clear
        pushf
        push ax
        mov edx, [old_cr0]
        or edx, [cr0_bits]              ; CR0 as PROGRAM got it
        mov eax, cr0
        xor eax, edx
        test eax, CR0_AM | CR0_NE
        jz .cr0_kept
        mov dx, msg_cr0
        call print_string
.cr0_kept:
        mov eax, [old_cr0]
        mov cr0, eax
        pop ax
        popf
        call report_exit
        mov ah, DOS_EXIT
        int INT_DOS

        EXEC_ROUTINES
        PRINT_ROUTINES

msg_cr0         db "cr0 changed", 13, 10, 0
msg_usage       db "usage: RUNWITH E|A|N...|- PROGRAM [ARGS]", 13, 10, 0
set_esp         db 0
        align 4
cr0_bits        dd 0
old_cr0         dd 0
        EXEC_DATA
                times STACK_BYTES db 0
stack_top:

; RUNWITH.COM STATE PROGRAM [ARGS]: runs PROGRAM in the machine state an
; earlier program may leave behind, named by the letters of STATE:
;   E   ESP's high half set (DOS loads only SP; a 32-bit program that ran
;       before can leave the high half nonzero)
;   A   CR0.AM set (alignment checks at level 3 with EFLAGS.AC)
;   N   CR0.NE set (x87 errors as exception 10h rather than on IRQ 13)
; Prints "cr0 changed" when PROGRAM did not leave CR0.AM and CR0.NE as it
; found them, and "status S" with PROGRAM's exit status (or "exec error E"
; when DOS could not start it); then puts CR0 back and exits with the same
; status.  A 386 or later.
        cpu 386
        org 100h

%include "cpu.inc"
%include "dos.inc"
%include "print.inc"

STACK_BYTES     equ 512
CR              equ 13
USAGE_STATUS    equ 255
ESP_HIGH_HALF   equ 0100h       ; SS:ESP then lies past the first 16 MB

start:
        mov sp, stack_top
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS

        ; STATE, then the program's name, then the rest for the program.
        mov si, PSP_TAIL
        movzx cx, byte [PSP_TAIL_LENGTH]
        add cx, si
        mov [tail_end], cx
        call skip_blanks
.state: cmp si, [tail_end]
        je usage
        lodsb
        cmp al, ' '
        je .named_state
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
        call skip_blanks
        mov di, program
.name:  cmp si, [tail_end]
        je .named
        mov al, [si]
        cmp al, ' '
        je .named
        mov [di], al
        inc si
        inc di
        jmp .name
.named: mov byte [di], 0
        cmp di, program
        je usage
        mov di, child_tail + 1
        xor cx, cx
.copy:  cmp si, [tail_end]
        je .copied
        movsb
        inc cx
        jmp .copy
.copied:
        mov byte [di], CR
        mov [child_tail], cl

        mov [parameters + 4], cs
        mov [parameters + 8], cs
        mov [parameters + 12], cs
        mov eax, cr0
        mov [old_cr0], eax
        or eax, [cr0_bits]
        mov cr0, eax
        mov [saved_sp], sp
        cmp byte [set_esp], 0
        je .exec
        cli
        movzx esp, sp
        or esp, ESP_HIGH_HALF << 16
        sti
.exec:  mov dx, program
        mov bx, parameters
        mov ax, DOS_EXEC << 8
        int INT_DOS
        mov bx, cs                      ; DOS 2 loses all registers but CS:IP
        mov ds, bx
        mov es, bx
        cli
        mov ss, bx
        movzx esp, word [saved_sp]
        sti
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
        jc .exec_failed
        mov ah, DOS_EXIT_CODE
        int INT_DOS
        mov [status], al
        mov dx, msg_status
        jmp .report
.exec_failed:
        mov [status], al
        mov dx, msg_exec
.report:
        call print_string
        mov al, [status]
        xor ah, ah
        xor dx, dx
        call print_decimal
        call print_newline
        mov al, [status]
        mov ah, DOS_EXIT
        int INT_DOS

usage:  mov dx, msg_usage
        call print_string
        mov ax, (DOS_EXIT << 8) | USAGE_STATUS
        int INT_DOS

skip_blanks:
        cmp si, [tail_end]
        je .done
        cmp byte [si], ' '
        jne .done
        inc si
        jmp skip_blanks
.done:  ret

        PRINT_ROUTINES

msg_status      db "status ", 0
msg_cr0         db "cr0 changed", 13, 10, 0
msg_exec        db "exec error ", 0
msg_usage       db "usage: RUNWITH E|A|N... PROGRAM [ARGS]", 13, 10, 0
tail_end        dw 0
saved_sp        dw 0
set_esp         db 0
status          db 0
        align 4
cr0_bits        dd 0
old_cr0         dd 0
parameters      dw 0                    ; the environment: this one's
                dw child_tail, 0
                dw PSP_FCB1, 0          ; the FCBs: this one's, unused
                dw PSP_FCB2, 0
child_tail      times 128 db 0
program         times 128 db 0
                times STACK_BYTES db 0
stack_top:

; RUNLOW.COM N PROGRAM [ARGS]: runs PROGRAM with only N paragraphs of
; conventional memory free (the rest held while it runs) and its standard
; error joined to standard output, then prints "status S" with its exit
; status (or "exec error E" when DOS could not start it) and exits with
; the same status.  For the out-of-memory paths.
        cpu 8086
        org 100h

%include "dos.inc"
%include "print.inc"

STACK_BYTES     equ 512
CR              equ 13
USAGE_STATUS    equ 255

start:
        mov sp, stack_top
        ; Keep only this program's own paragraphs.
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS

        ; The tail: N, the program's name, the rest for the program.
        mov si, PSP_TAIL
        mov cl, [PSP_TAIL_LENGTH]
        xor ch, ch
        add cx, si
        mov [tail_end], cx
        call skip_blanks
        xor bx, bx                      ; N
.number:
        cmp si, [tail_end]
        je usage
        mov al, [si]
        cmp al, ' '
        je .got_number
        sub al, '0'
        cmp al, 9
        ja usage
        mov ah, 0
        push ax
        mov ax, 10
        mul bx
        mov bx, ax
        pop ax
        add bx, ax
        inc si
        jmp .number
.got_number:
        mov [keep_free], bx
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
        ; The program's tail: what is left, from its blank on.
        mov di, child_tail + 1
        xor cx, cx
.copy:  cmp si, [tail_end]
        je .copied
        mov al, [si]
        mov [di], al
        inc si
        inc di
        inc cx
        jmp .copy
.copied:
        mov byte [di], CR
        mov [child_tail], cl

        ; Hold all memory but N paragraphs.
        mov bx, DOS_ALL_MEMORY
        mov ah, DOS_ALLOCATE
        int INT_DOS
        sub bx, [keep_free]
        jbe .run
        mov ah, DOS_ALLOCATE
        int INT_DOS
        jc .run
        mov [held], ax
.run:
        mov [parameters + 4], cs
        mov [parameters + 8], cs
        mov [parameters + 12], cs
        ; Standard error to standard output, for the program's messages.
        mov bx, DOS_STDERR
        mov ah, DOS_DUPLICATE
        int INT_DOS
        mov [saved_stderr], ax
        mov bx, DOS_STDOUT
        mov cx, DOS_STDERR
        mov ah, DOS_FORCE_DUPLICATE
        int INT_DOS
        mov [saved_sp], sp
        mov dx, program
        mov bx, parameters
        mov ax, DOS_EXEC << 8
        int INT_DOS
        mov bx, cs                      ; DOS 2 loses all registers but CS:IP
        mov ds, bx
        mov es, bx
        cli
        mov ss, bx
        mov sp, [saved_sp]
        sti
        pushf
        push ax
        mov bx, [saved_stderr]
        mov cx, DOS_STDERR
        mov ah, DOS_FORCE_DUPLICATE
        int INT_DOS
        mov bx, [saved_stderr]
        mov ah, DOS_CLOSE
        int INT_DOS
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
        mov ax, [held]
        test ax, ax
        jz .exit
        mov es, ax
        mov ah, DOS_FREE
        int INT_DOS
.exit:  mov al, [status]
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
msg_exec        db "exec error ", 0
msg_usage       db "usage: RUNLOW N PROGRAM [ARGS]", 13, 10, 0
tail_end        dw 0
keep_free       dw 0
held            dw 0
saved_sp        dw 0
saved_stderr    dw 0
status          db 0
parameters      dw 0                    ; the environment: this one's
                dw child_tail, 0
                dw PSP_FCB1, 0          ; the FCBs: this one's, unused
                dw PSP_FCB2, 0
child_tail      times 128 db 0
program         times 128 db 0
                times STACK_BYTES db 0
stack_top:

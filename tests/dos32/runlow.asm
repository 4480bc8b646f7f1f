; RUNLOW.COM N PROGRAM [ARGS]: runs PROGRAM with only N paragraphs of
; conventional memory free (the rest held while it runs) and its standard
; error joined to standard output, then prints "status S" with its exit
; status (or "exec error E" when DOS could not start it) and exits with
; the same status.  For the out-of-memory paths.
        cpu 8086
        org 100h

%include "dos.inc"
%include "print.inc"
%include "exec.inc"

STACK_BYTES     equ 512

start:
        mov sp, stack_top
        ; Keep only this program's own paragraphs.
        mov bx, (stack_top - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT
        mov ah, DOS_RESIZE
        int INT_DOS

        ; The tail: N, the program's name, the rest for the program.
        call tail_start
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
        call take_program
        jc usage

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
        ; Standard error to standard output, for the program's messages.
        mov bx, DOS_STDERR
        mov ah, DOS_DUPLICATE
        int INT_DOS
        mov [saved_stderr], ax
        mov bx, DOS_STDOUT
        mov cx, DOS_STDERR
        mov ah, DOS_FORCE_DUPLICATE
        int INT_DOS
        call exec_program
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
        call report_exit
        mov [status], al
        mov ax, [held]
        test ax, ax
        jz .exit
        mov es, ax
        mov ah, DOS_FREE
        int INT_DOS
.exit:  mov al, [status]
        mov ah, DOS_EXIT
        int INT_DOS

        EXEC_ROUTINES
        PRINT_ROUTINES

msg_usage       db "usage: RUNLOW N PROGRAM [ARGS]", 13, 10, 0
keep_free       dw 0
held            dw 0
saved_stderr    dw 0
status          db 0
        EXEC_DATA
                times STACK_BYTES db 0
stack_top:

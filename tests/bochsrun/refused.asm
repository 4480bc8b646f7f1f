; Calls what the mini DOS does not serve - INT 21h function 6Ch, INT 2Fh
; 1680h, a write to handle 5 - and prints for each whether it came back
; with carry and the error DOS gives ("1" twice, then "6"); says "done" on
; standard error and exits with status 3.
        cpu     386
        org     100h

%include "dos.inc"
%include "print.inc"

UNSERVED_FUNCTION equ 6C00h
UNSERVED_MULTIPLEX equ 1680h
CLOSED_HANDLE   equ 5

        mov ax, UNSERVED_FUNCTION
        int INT_DOS
        call print_outcome
        mov ax, UNSERVED_MULTIPLEX
        int INT_MULTIPLEX
        call print_outcome
        mov bx, CLOSED_HANDLE
        mov cx, 1
        mov dx, done
        mov ah, DOS_WRITE
        int INT_DOS
        call print_outcome
        mov bx, DOS_STDERR
        mov cx, DONE_BYTES
        mov dx, done
        mov ah, DOS_WRITE
        int INT_DOS
        mov ax, (DOS_EXIT << 8) | 3
        int INT_DOS

; "carry N" when carry is set, N = AX in decimal; "no carry" otherwise.
print_outcome:
        jnc .clear
        mov dx, msg_carry
        call print_string
        xor dx, dx
        call print_decimal
        jmp print_newline
.clear: mov dx, msg_clear
        call print_string
        jmp print_newline

        PRINT_ROUTINES

msg_carry       db "carry ", 0
msg_clear       db "no carry", 0
done            db "done", 13, 10
DONE_BYTES      equ $ - done

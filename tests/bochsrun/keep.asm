; A resident program, for the mini DOS's 31h and 3Eh and runs one after
; another; by its argument:
;   (none)  closes handle 4, then again, closes handle 2 and writes to it,
;           printing how each call came back ("close 4: ok", "close 4
;           again: carry 6", "write to closed 2: carry 6"), hooks INT 60h
;           (which then answers AX = KEPT_ANSWER), gives its environment
;           back and stays resident in KEPT_PARAS paragraphs with status 3;
;   C       calls INT 60h and prints "answer XXXX" (AX in hex); status 0;
;   U       takes the resident copy out: INT 60h back as it was, its block
;           freed; prints "removed"; status 0.
        cpu     386
        org     100h

%include "dos.inc"
%include "print.inc"

SPARE_VECTOR    equ 60h
KEPT_ANSWER     equ 4B45h
KEPT_STATUS     equ 3
CLOSED_OUTPUT   equ 2
CLOSED_PRINTER  equ 4

        jmp start
; What stays resident: the PSP and these bytes.
handler:
        mov ax, KEPT_ANSWER
        iret
old_vector      dd 0
resident_end:
KEPT_PARAS      equ (resident_end - $$ + PSP_BYTES + 15) >> PARAGRAPH_SHIFT

start:
        mov al, [PSP_TAIL + 1]
        and al, ~20h                    ; capitals
        cmp byte [PSP_TAIL_LENGTH], 0
        je install
        cmp al, 'C'
        je call_it
        cmp al, 'U'
        je remove
        mov ax, (DOS_EXIT << 8) | 255
        int INT_DOS

install:
        mov bx, CLOSED_PRINTER
        mov ah, DOS_CLOSE
        int INT_DOS
        mov dx, msg_close
        call print_outcome
        mov bx, CLOSED_PRINTER
        mov ah, DOS_CLOSE
        int INT_DOS
        mov dx, msg_close_again
        call print_outcome
        mov bx, CLOSED_OUTPUT
        mov ah, DOS_CLOSE
        int INT_DOS
        mov bx, CLOSED_OUTPUT
        mov cx, 1
        mov dx, msg_close
        mov ah, DOS_WRITE
        int INT_DOS
        mov dx, msg_write_closed
        call print_outcome
        mov ax, (DOS_GET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        mov [old_vector], bx
        mov [old_vector + 2], es
        mov dx, handler
        mov ax, (DOS_SET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        mov es, [PSP_ENVIRONMENT]
        mov ah, DOS_FREE
        int INT_DOS
        mov word [PSP_ENVIRONMENT], 0
        mov dx, KEPT_PARAS
        mov ax, (DOS_KEEP << 8) | KEPT_STATUS
        int INT_DOS

call_it:
        int SPARE_VECTOR
        mov dx, msg_answer
        call print_string
        call print_hex4
        call print_newline
        mov ax, DOS_EXIT << 8
        int INT_DOS

remove:
        mov ax, (DOS_GET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS                     ; ES = the resident copy's PSP
        push ds
        lds dx, [es:old_vector]
        mov ax, (DOS_SET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        pop ds
        mov ah, DOS_FREE
        int INT_DOS
        mov dx, msg_removed
        jc .said
        call print_string
.said:  call print_newline
        mov ax, DOS_EXIT << 8
        int INT_DOS

; The string at DX, then ": ok", or ": carry N" with N = AX in decimal.
print_outcome:
        pushf
        call print_string
        popf
        mov dx, msg_ok
        jnc .ok
        mov dx, msg_carry
        call print_string
        xor dx, dx
        call print_decimal
        jmp print_newline
.ok:    call print_string
        jmp print_newline

        PRINT_ROUTINES

msg_close       db "close 4", 0
msg_close_again db "close 4 again", 0
msg_write_closed db "write to closed 2", 0
msg_ok          db ": ok", 0
msg_carry       db ": carry ", 0
msg_answer      db "answer ", 0
msg_removed     db "removed", 0

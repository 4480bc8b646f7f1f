; SCREEN.COM: what the user sees, on standard output: "mode XX" (the BIOS
; video mode), then each non-blank row of the 80 x 25 text screen with its
; trailing blanks dropped.  Run after a program to check the lines it
; wrote to the console (standard error) and the mode it left.
        cpu 8086
        org 100h

%include "bios.inc"
%include "dos.inc"
%include "vga.inc"
%include "print.inc"

ROWS            equ 25
COLUMNS         equ 80
TEXT_SEGMENT    equ LINEAR_TEXT_SEGMENT >> PARAGRAPH_SHIFT

start:
        mov dx, mode_text
        call print_string
        push ds
        mov ax, BDA_SEGMENT
        mov ds, ax
        mov al, [BDA_VIDEO_MODE_OFFSET]
        pop ds
        call print_hex2
        call print_newline
        xor si, si
        mov bp, ROWS
.row:   push ds
        mov ax, TEXT_SEGMENT
        mov ds, ax
        mov di, line
        mov cx, COLUMNS
.cell:  lodsw
        mov [cs:di], al
        inc di
        loop .cell
        pop ds
.trim:  cmp di, line
        je .blank
        cmp byte [di - 1], ' '
        jne .put
        dec di
        jmp .trim
.put:   mov word [di], 0A0Dh            ; CR LF
        lea cx, [di + 2]
        sub cx, line
        mov dx, line
        call print_bytes
.blank: dec bp
        jnz .row
        mov ax, DOS_EXIT << 8
        int INT_DOS

        PRINT_ROUTINES

mode_text       db "mode ", 0
line            times COLUMNS + 2 db 0

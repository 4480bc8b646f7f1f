; Copies A:\IN.TXT, which the runner put on the floppy, to A:\OUT.TXT with
; "copied" after it, and prints the bytes it read; exits with status 1
; when a file call fails.
        cpu     386
        org     100h

%include "dos.inc"
%include "print.inc"

BUFFER_BYTES    equ 200

        mov ax, DOS_OPEN << 8 | DOS_OPEN_READ
        mov dx, in_name
        int INT_DOS
        jc failed
        mov bx, ax
        mov ah, DOS_READ
        mov cx, BUFFER_BYTES
        mov dx, buffer
        int INT_DOS
        jc failed
        mov [read_bytes], ax
        mov ah, DOS_CLOSE
        int INT_DOS
        mov cx, [read_bytes]
        mov dx, buffer
        call print_bytes
        mov ah, DOS_CREATE
        xor cx, cx
        mov dx, out_name
        int INT_DOS
        jc failed
        mov bx, ax
        mov ah, DOS_WRITE
        mov cx, [read_bytes]
        mov dx, buffer
        int INT_DOS
        jc failed
        mov ah, DOS_WRITE
        mov cx, COPIED_BYTES
        mov dx, copied
        int INT_DOS
        jc failed
        mov ah, DOS_CLOSE
        int INT_DOS
        mov ax, DOS_EXIT << 8
        int INT_DOS
failed: mov ax, DOS_EXIT << 8 | 1
        int INT_DOS

        PRINT_ROUTINES

in_name         db "in.txt", 0
out_name        db "A:\OUT.TXT", 0
copied          db "copied"
COPIED_BYTES    equ $ - copied
read_bytes      dw 0
buffer          times BUFFER_BYTES db 0

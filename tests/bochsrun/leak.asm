; Leaves DOS changed: hooks INT 60h and takes two blocks of 20h paragraphs,
; restoring and freeing nothing, then exits with status 5.
        cpu     8086
        org     100h

%include "cpu.inc"
%include "dos.inc"
%include "minidos.inc"

KEPT_PARAS      equ 100h
TAKEN_PARAS     equ 20h
SPARE_VECTOR    equ 60h

        mov dx, handler
        mov ax, (DOS_SET_VECTOR << 8) | SPARE_VECTOR
        int INT_DOS
        mov bx, KEPT_PARAS
        mov ah, DOS_RESIZE
        int INT_DOS
        mov bx, TAKEN_PARAS
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov bx, TAKEN_PARAS
        mov ah, DOS_ALLOCATE
        int INT_DOS
        mov ax, (DOS_EXIT << 8) | 5
        int INT_DOS
handler:
        iret

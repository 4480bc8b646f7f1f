; Prints the upper 16 bits of EAX, EBX, ECX, EDX, ESI, EDI, EBP and ESP as
; the program got them, as hex words separated by spaces, and exits with 0.
        cpu     386
        org     100h

%include "dos.inc"
%include "print.inc"

REGISTERS       equ 8

        mov [saved], eax
        mov [saved + 4], ebx
        mov [saved + 8], ecx
        mov [saved + 12], edx
        mov [saved + 16], esi
        mov [saved + 20], edi
        mov [saved + 24], ebp
        mov [saved + 28], esp
        mov si, saved + 2
        mov cx, REGISTERS
.next:  mov ax, [si]
        call print_hex4
        add si, 4
        dec cx
        jz .done
        mov dx, space
        call print_string
        jmp .next
.done:  call print_newline
        mov ax, DOS_EXIT << 8
        int INT_DOS

        PRINT_ROUTINES

space           db " ", 0
saved           times REGISTERS dd 0

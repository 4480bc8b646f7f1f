; Prints "term" and ends through INT 21h function 00h.
        cpu     8086
        org     100h

%include "cpu.inc"
%include "dos.inc"
%include "minidos.inc"
%include "print.inc"

        mov dx, msg
        call print_string
        mov ah, DOS_TERMINATE
        int INT_DOS

        PRINT_ROUTINES

msg     db      "term", 13, 10, 0

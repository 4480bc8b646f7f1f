; Prints "ret" and returns: to the INT 20h at PSP:0000 through the zero
; word DOS leaves on a .COM's stack.
        cpu     8086
        org     100h

%include "dos.inc"
%include "print.inc"

        mov dx, msg
        call print_string
        ret

        PRINT_ROUTINES

msg     db      "ret", 13, 10, 0

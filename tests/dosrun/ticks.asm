; Counts busy-loop iterations between two consecutive BIOS timer ticks
; (0040:006Ch) and prints the count in decimal followed by CR LF.  The count
; depends only on the emulated CPU speed, so it shows whether fixed cycles
; are in effect and which value.
        cpu     8086
        org     100h

%include "dos.inc"
%include "print.inc"

        mov     ax, 40h
        mov     es, ax
        mov     bx, [es:6Ch]
.edge:                              ; wait for the start of a fresh tick
        cmp     bx, [es:6Ch]
        je      .edge
        mov     bx, [es:6Ch]
        xor     ax, ax
        xor     dx, dx
.count:
        add     ax, 1
        adc     dx, 0
        cmp     bx, [es:6Ch]
        je      .count

        call    print_decimal
        call    print_newline
        mov     ax, DOS_EXIT << 8
        int     INT_DOS

        PRINT_ROUTINES

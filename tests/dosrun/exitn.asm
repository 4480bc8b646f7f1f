; Echoes its command tail as "[tail]" CR LF and exits with the status given
; by the first decimal number in the tail (modulo 256; 0 when there is none).
        cpu     8086
        org     100h

%include "dos.inc"
%include "print.inc"

        mov     dx, lbr
        call    print_string
        mov     cl, [80h]
        xor     ch, ch
        mov     dx, 81h
        call    print_bytes
        mov     dx, rbr
        call    print_string
        call    print_newline

        ; Skip to the first digit, then accumulate digits into BL.
        mov     si, 81h
        mov     cl, [80h]
        xor     ch, ch
        xor     bl, bl
        jcxz    .done
.skip:
        lodsb
        cmp     al, '0'
        jb      .next_skip
        cmp     al, '9'
        jbe     .digit
.next_skip:
        loop    .skip
        jmp     .done
.digit:
        sub     al, '0'
        xchg    al, bl
        mov     ah, 10
        mul     ah
        add     bl, al
        dec     cx
        jz      .done
        lodsb
        cmp     al, '0'
        jb      .done
        cmp     al, '9'
        jbe     .digit
.done:
        mov     al, bl
        mov     ah, DOS_EXIT
        int     INT_DOS

        PRINT_ROUTINES

lbr     db      "[", 0
rbr     db      "]", 0

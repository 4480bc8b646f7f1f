; Echoes its command tail as "[tail]" CR LF and exits with the status given
; by the first decimal number in the tail (modulo 256; 0 when there is none).
        cpu     8086
        org     100h
        mov     ah, 40h
        mov     bx, 1
        mov     cx, 1
        mov     dx, lbr
        int     21h
        mov     ah, 40h
        mov     cl, [80h]
        xor     ch, ch
        mov     dx, 81h
        int     21h
        mov     ah, 40h
        mov     cx, tail_len
        mov     dx, rbr
        int     21h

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
        mov     ah, 4Ch
        int     21h
lbr     db      "["
rbr     db      "]", 13, 10
tail_len equ    $ - rbr

; Counts busy-loop iterations between two consecutive BIOS timer ticks
; (0040:006Ch) and prints the count in decimal followed by CR LF.  The count
; depends only on the emulated CPU speed, so it shows whether fixed cycles
; are in effect and which value.
        cpu     8086
        org     100h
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

        ; DX:AX to decimal, least significant digit first onto the stack.
        mov     bx, 10
        xor     cx, cx
.divide:
        push    ax
        mov     ax, dx
        xor     dx, dx
        div     bx
        mov     si, ax                  ; high word of the quotient
        pop     ax
        div     bx                      ; DX:AX / 10, DX < 10 beforehand
        push    dx
        inc     cx
        mov     dx, si
        mov     di, ax
        or      di, dx
        jnz     .divide
        mov     di, buf
.store:
        pop     ax
        add     al, '0'
        mov     [di], al
        inc     di
        loop    .store
        mov     word [di], 0A0Dh
        add     di, 2
        mov     cx, di
        sub     cx, buf
        mov     dx, buf
        mov     bx, 1
        mov     ah, 40h
        int     21h
        mov     ax, 4C00h
        int     21h
buf:

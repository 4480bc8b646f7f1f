; Sets mode 13h, fills the screen so that the byte at offset i is
; (i XOR i>>8) AND FFh, loads DAC component j (entry j/3; red, green, blue)
; with (7*j + 3) AND 3Fh for all 768 components, and exits with status 0
; still in mode 13h.  The bytes past the visible frame (FA00h-FFFFh) get EEh,
; which must not show up in a 64,000-byte dump.
        cpu     8086
        org     100h
        mov     ax, 0013h
        int     10h

        mov     ax, 0A000h
        mov     es, ax
        xor     di, di
        mov     cx, 64000
        cld
.pixel:
        mov     ax, di
        xor     al, ah
        stosb
        loop    .pixel
        mov     al, 0EEh
        mov     cx, 65536 - 64000
        rep     stosb

        mov     dx, 3C8h
        xor     al, al
        out     dx, al
        inc     dx
        xor     bx, bx
        mov     cx, 768
.dac:
        mov     al, bl
        mov     ah, 7
        mul     ah
        add     al, 3
        and     al, 3Fh
        out     dx, al
        inc     bx
        loop    .dac

        mov     ax, 4C00h
        int     21h

; Whether the processor is a 386 or later, asked in 8086 code: cpu_is_386
; is shared by the loader and DPMIRES.COM (resident.asm).

        cpu 8086
; 8086-safe: carry clear on a 386 or later.  FLAGS bits 12-15 cannot be
; cleared on an 8086/8088/80186, and bits 12-14 cannot be set on a 286 in
; real mode.
cpu_is_386:
        pushf
        pushf
        pop ax
        and ax, ~FLAG_BITS_12_15
        push ax
        popf
        pushf
        pop ax
        and ax, FLAG_BITS_12_15
        cmp ax, FLAG_BITS_12_15
        je .older
        pushf
        pop ax
        or ax, FLAG_IOPL_NT
        push ax
        popf
        pushf
        pop ax
        test ax, FLAG_IOPL_NT
        jz .older
        popf
        clc
        ret
.older: popf
        stc
        ret

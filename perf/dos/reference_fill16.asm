; reference_fill(uint8_t colour): what the benchmark's clear is measured
; against, in the speed harness.  The same 64,000 overlapping 16-bit stores,
; one at every byte offset of the frame in ascending order, as the tightest
; loop a 386 runs them in: store, step, count.
;
; Called from gcc -m16 code: a 32-bit near call, the argument in a 4-byte
; stack slot, EDI, EBP and ES kept.

        bits    16
        cpu     386

%include "vga.inc"

ARG_COLOUR      equ 8           ; after "push ebp / mov ebp, esp"

        section .text

        global  reference_fill
reference_fill:
        push    ebp
        mov     ebp, esp
        push    edi
        push    es
        mov     al, [bp + ARG_COLOUR]
        mov     ah, al                  ; the colour in both bytes
        mov     cx, GRAPHICS_SEGMENT
        mov     es, cx
        xor     di, di
        mov     cx, MODE13_FRAME_BYTES
.store:
        mov     [es:di], ax
        inc     di
        loop    .store
        pop     es
        pop     edi
        pop     ebp
        o32 ret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

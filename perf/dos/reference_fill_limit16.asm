; reference_fill(uint8_t colour): the limit for the benchmark's clear in
; real mode, in the speed harness (REFL16.COM): the frame filled with the
; colour as one REP STOSD of 16,000 doublewords, a quarter of the stores of
; the benchmark's 64,000 overlapping 16-bit ones (reference_fill16.asm).
;
; Called from gcc -m16 code: a 32-bit near call, the argument in a 4-byte
; stack slot, EDI, EBP and ES kept.

        bits    16
        cpu     386

%include "vga.inc"

ARG_COLOUR      equ 8           ; after "push ebp / mov ebp, esp"
FRAME_DWORDS    equ MODE13_FRAME_BYTES / 4
PATTERN_SPREAD  equ 01010101h   ; the colour byte in all four bytes

        section .text

        global  reference_fill
reference_fill:
        push    ebp
        mov     ebp, esp
        push    edi
        push    es
        movzx   eax, byte [bp + ARG_COLOUR]
        imul    eax, eax, PATTERN_SPREAD
        mov     cx, GRAPHICS_SEGMENT
        mov     es, cx
        xor     edi, edi
        mov     ecx, FRAME_DWORDS
        a32 rep stosd
        pop     es
        pop     edi
        pop     ebp
        o32 ret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

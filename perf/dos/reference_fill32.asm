; reference_fill(uint8_t colour): what the benchmark's clear is measured
; against, in the speed harness.  The same 16,000 32-bit stores of the
; colour in all four bytes, at offsets 0, 4, ... 63,996 of the frame, made
; by one REP STOSD: the fastest way the processor has.  STOSD writes only
; through ES, so ES holds video_selector for the fill and the program's own
; data selector again afterwards.
;
; Called from gcc -m32 code (cdecl): EDI and ES are kept.

        bits 32

%include "vga.inc"

FRAME_DWORDS    equ MODE13_FRAME_BYTES / 4
PATTERN_SPREAD  equ 01010101h   ; the colour byte in all four bytes

        extern video_selector

        section .text.reference_fill progbits alloc exec nowrite align=16
        global reference_fill
reference_fill:
        push    edi
        push    es
        movzx   eax, byte [esp + 12]    ; colour, above ES, EDI and the return address
        imul    eax, eax, PATTERN_SPREAD
        mov     es, [video_selector]
        mov     edi, LINEAR_GRAPHICS_SEGMENT
        mov     ecx, FRAME_DWORDS
        rep     stosd
        pop     es
        pop     edi
        ret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

; reference_copy(const void *source): what present's copy is measured
; against, in the speed harness.  64,000 bytes from the program's memory
; (DS) to the frame as one REP MOVSD of 16,000 doublewords.  MOVSD writes
; only through ES, so ES holds video_selector for the copy and the
; program's own data selector again afterwards.
;
; Called from gcc -m32 code (cdecl): ESI, EDI and ES are kept.

        bits 32

%include "vga.inc"

FRAME_DWORDS    equ MODE13_FRAME_BYTES / 4

        extern video_selector

        section .text.reference_copy progbits alloc exec nowrite align=16
        global reference_copy
reference_copy:
        push    esi
        push    edi
        push    es
        mov     esi, [esp + 16]         ; source, above ES, EDI, ESI and the return address
        mov     es, [video_selector]
        mov     edi, LINEAR_GRAPHICS_SEGMENT
        mov     ecx, FRAME_DWORDS
        rep     movsd
        pop     es
        pop     edi
        pop     esi
        ret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

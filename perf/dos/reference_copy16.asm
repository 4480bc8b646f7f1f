; reference_copy(uint32_t far_source): what present's copy is measured
; against, in the speed harness.  64,000 bytes from a DOS block (segment in
; the high half of the far address, offset 0) to the frame at A000h:0000h
; as one REP MOVSD of 16,000 doublewords.
;
; Called from gcc -m16 code: a 32-bit near call, the argument in a 4-byte
; stack slot, ESI, EDI, EBP, DS and ES kept.

        bits    16
        cpu     386

%include "vga.inc"

ARG_SEGMENT     equ 10          ; the high half of the argument, after "push ebp / mov ebp, esp"
FRAME_DWORDS    equ MODE13_FRAME_BYTES / 4

        section .text

        global  reference_copy
reference_copy:
        push    ebp
        mov     ebp, esp
        push    esi
        push    edi
        push    ds
        push    es
        mov     ax, [bp + ARG_SEGMENT]
        mov     cx, GRAPHICS_SEGMENT
        mov     es, cx
        mov     ds, ax
        xor     si, si
        xor     di, di
        mov     cx, FRAME_DWORDS
        rep     movsd
        pop     es
        pop     ds
        pop     edi
        pop     esi
        pop     ebp
        o32 ret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

; call_real_interrupt for real mode: loads AX BX CX DX SI DI from the
; register block, executes software interrupt `vector`, and writes the six
; registers, the carry flag (1/0) and the whole flags word back.
;
; The interrupt number is known only at run time, and the INT instruction
; takes it as an immediate, so there is one stub "int N / ret" for each of
; the 256 vectors and the gateway calls the one for `vector`.  (A stub table
; is reentrant and needs no self-modifying code.)
;
; The caller is gcc -m16 code: a 32-bit near call (4-byte return address),
; arguments in 4-byte stack slots, result in EAX, and EBX ESI EDI EBP, DS ES
; SS and a clear direction flag kept across the call.  The gateway saves the
; full 32-bit registers, because a service written for the 8086 is free to
; leave their high halves alone but a 386-aware one need not, and it
; restores DS and ES, which services such as INT 21h 35h (ES:BX) change.
; BP is saved on the stack too: some BIOS services do not preserve it.
;
; call_real_interrupt_segments (vector, regs, segments) is the same with ES
; and DS loaded from the segments block before the interrupt and the values
; the service left in them stored back there after (int86x, <dos.h>).  Both
; are the one macro GATEWAY; the second, in a section of its own, is linked
; only into the programs that call it.

        bits    16
        cpu     386

%include "cpu.inc"

struc interrupt_regs
.ax:    resw 1
.bx:    resw 1
.cx:    resw 1
.dx:    resw 1
.si:    resw 1
.di:    resw 1
.carry: resw 1
.flags: resw 1
endstruc

struc interrupt_segments
.es:    resw 1
.ds:    resw 1
endstruc

; The arguments, relative to BP after "push ebp / mov ebp, esp".
ARG_VECTOR      equ 8           ; uint16_t vector (low byte used)
ARG_REGS        equ 12          ; interrupt_regs *, an offset in DS
ARG_SEGMENTS    equ 16          ; interrupt_segments *, the second entry's

; What the gateway keeps below BP, in push order.
SAVED_DS        equ -14         ; after EBX, ESI, EDI (4 bytes each)
SAVED_ES        equ -16
STUB_ADDRESS    equ -18
; The saved frame pointer sits above the words pushed right after the
; service returns (SI, then the flags).
FRAME_ABOVE_RESULTS equ 4

STUB_BYTES      equ 3           ; CD nn C3
OPCODE_INT_IMM8 equ 0CDh        ; INT imm8

; GATEWAY 0 is call_real_interrupt's body, GATEWAY 1 the segments entry's.
%macro GATEWAY 1
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        push    ds
        push    es

        ; The stub for the vector: interrupt_stubs + vector * STUB_BYTES.
        movzx   ax, byte [bp + ARG_VECTOR]
        imul    bx, ax, STUB_BYTES
        add     bx, interrupt_stubs
        push    bx                      ; [bp + STUB_ADDRESS]
        push    bp                      ; found again after the service

        mov     si, [bp + ARG_REGS]
        mov     ax, [si + interrupt_regs.ax]
        mov     bx, [si + interrupt_regs.bx]
        mov     cx, [si + interrupt_regs.cx]
        mov     dx, [si + interrupt_regs.dx]
        mov     di, [si + interrupt_regs.di]
%if %1
        push    word [si + interrupt_regs.si]
        mov     si, [bp + ARG_SEGMENTS]
        mov     es, [si + interrupt_segments.es]
        mov     ds, [si + interrupt_segments.ds]  ; last: it held the blocks' segment
        pop     si
%else
        mov     si, [si + interrupt_regs.si]
%endif
        call    word [bp + STUB_ADDRESS]

        ; Every register but SP may now hold a result or garbage: keep the
        ; flags and SI on the stack, recover the frame from below them.
        pushf
        push    si
        mov     si, sp
        mov     bp, [ss:si + FRAME_ABOVE_RESULTS]
%if %1
        push    ds                      ; the service's DS and ES, stored in
        push    es                      ; the block once ours is back
        mov     ds, [bp + SAVED_DS]
        mov     si, [bp + ARG_SEGMENTS]
        pop     word [si + interrupt_segments.es]
        pop     word [si + interrupt_segments.ds]
%else
        mov     ds, [bp + SAVED_DS]
%endif
        mov     si, [bp + ARG_REGS]
        mov     [si + interrupt_regs.ax], ax
        mov     [si + interrupt_regs.bx], bx
        mov     [si + interrupt_regs.cx], cx
        mov     [si + interrupt_regs.dx], dx
        mov     [si + interrupt_regs.di], di
        pop     word [si + interrupt_regs.si]
        pop     ax
        mov     [si + interrupt_regs.flags], ax
        and     ax, FLAG_CARRY
        mov     [si + interrupt_regs.carry], ax
        mov     ax, [si + interrupt_regs.ax]

        lea     sp, [bp + SAVED_ES]
        pop     es
        pop     ds
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        movzx   eax, ax
        cld
        o32 ret
%endmacro

        section .text

        global  call_real_interrupt
call_real_interrupt:
        GATEWAY 0

; interrupt_stubs + N * STUB_BYTES: "int N" in its two-byte form (CD nn, also
; for N = 3), then a 16-bit near return to the gateway.
interrupt_stubs:
%assign vector 0
%rep INTERRUPT_VECTORS
        db      OPCODE_INT_IMM8, vector
        ret
%assign vector vector + 1
%endrep
%if $ - interrupt_stubs != INTERRUPT_VECTORS * STUB_BYTES
%error "interrupt stubs are not STUB_BYTES long"
%endif

        section .text.call_real_interrupt_segments progbits alloc exec nowrite align=1

        global  call_real_interrupt_segments
call_real_interrupt_segments:
        GATEWAY 1

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

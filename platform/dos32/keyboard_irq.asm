; The real-mode entry of keyboard_irq.h in the 32-bit build, IRQ 1 during
; a trip to real mode (keyboard_irq.cpp gives it to dos32_irq_hook_real;
; IRQ 1 in protected mode goes through irq_hook.asm): 16-bit code inside
; the image, which lies in conventional memory; CS:0 is its start.  It
; keeps the controller's byte in a ring beside it, of which the C side
; takes the bytes in order (keyboard_irq_real_mode_byte), and acknowledges
; the PIC.  A byte that finds the ring full is dropped.

        bits    32

%include "a20.inc"
%include "pic.inc"
%include "keyboard_ring.inc"

        global  dos32_keyboard_rm_entry
        global  dos32_keyboard_ring
        global  dos32_keyboard_ring_head
        global  dos32_keyboard_ring_tail

; Real mode, CS = this section's paragraph: offsets from its start.
%define HERE(label) (label - dos32_keyboard_rm_entry)

        section .data.keyboard_rm progbits alloc noexec write align=16
        bits    16
dos32_keyboard_rm_entry:
        push    ax
        push    bx
        in      al, KBC_DATA
        movzx   bx, byte [cs:HERE(dos32_keyboard_ring_tail)]
        mov     ah, bl
        inc     ah
        and     ah, KEYBOARD_RING_BYTES - 1
        cmp     ah, [cs:HERE(dos32_keyboard_ring_head)]
        je      .full
        mov     [cs:bx + HERE(dos32_keyboard_ring)], al
        mov     [cs:HERE(dos32_keyboard_ring_tail)], ah
.full:  mov     al, PIC_EOI
        out     PIC1_COMMAND, al
        pop     bx
        pop     ax
        iret
dos32_keyboard_ring_head: db 0          ; the next byte to take
dos32_keyboard_ring_tail: db 0          ; where the next byte goes
dos32_keyboard_ring:      times KEYBOARD_RING_BYTES db 0
        bits    32

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

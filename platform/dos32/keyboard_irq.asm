; The entries of keyboard_irq.h in the 32-bit build (keyboard_irq.cpp sets
; the vectors):
;  - dos32_keyboard_pm_entry, IRQ 1 in protected mode (DPMI 0205h): a host
;    may deliver it on a stack of its own, with any DS and ES, so the entry
;    loads the program's data selector (kept where CS reads it), moves to
;    a stack of its own and calls the C function with interrupts still off
;    (IRQ 1 cannot come in again before the function acknowledges the PIC,
;    and the IRETD after that);
;  - dos32_keyboard_rm_entry, IRQ 1 in real mode (DPMI 0201h), during a
;    trip to real mode: 16-bit code inside the image, which lies in
;    conventional memory; CS:0 is its start.  It keeps the controller's
;    byte in a ring beside it, of which the C side takes the bytes in
;    order (keyboard_irq_real_mode_byte), and acknowledges the PIC.  A
;    byte that finds the ring full is dropped.

        bits    32

%include "a20.inc"
%include "pic.inc"
%include "keyboard_ring.inc"

        global  dos32_keyboard_pm_entry
        global  dos32_keyboard_irq_function
        global  dos32_keyboard_data_selector
        global  dos32_keyboard_rm_entry
        global  dos32_keyboard_ring
        global  dos32_keyboard_ring_head
        global  dos32_keyboard_ring_tail

IRQ_STACK_BYTES equ 1024

        section .text

dos32_keyboard_pm_entry:
        push    ds
        push    eax
        mov     ds, [cs:dos32_keyboard_data_selector]
        mov     [saved_esp], esp
        mov     [saved_ss], ss
        mov     ax, ds
        mov     ss, ax
        mov     esp, irq_stack_top
        pushad
        push    es
        push    fs
        push    gs
        mov     es, ax
        cld
        call    [dos32_keyboard_irq_function]
        pop     gs
        pop     fs
        pop     es
        popad
        lss     esp, [saved_esp]
        pop     eax
        pop     ds
        iretd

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

        section .data
        align   4
dos32_keyboard_irq_function:  dd 0
dos32_keyboard_data_selector: dw 0
        align   4
saved_esp:      dd 0                    ; then saved_ss: the far pointer LSS loads
saved_ss:       dw 0

        section .bss nobits alloc noexec write align=4
irq_stack:      resb IRQ_STACK_BYTES
irq_stack_top:

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

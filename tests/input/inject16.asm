; KEYTEST's and KEYBRK's real-mode helpers (dos16):
;  - inject_scan_code(byte): runs the handler at IRQ 1's vector as the
;    interrupt would (flags, CS and IP on the stack, interrupts off), traced
;    one instruction at a time (TF, with an INT 01h handler of its own):
;    before each instruction that reads the keyboard controller's data
;    port (IN AL, 60h, or IN AL, DX with DX = 60h) the trap puts `byte` in AL and steps over it, as
;    if the controller had handed the byte over.  Returns how many reads
;    it replaced.  DOSBox's controller cannot be made to hold a byte of
;    the program's choosing (it has no command D2h), so this is how the
;    tests give the installed handler, or the BIOS's, the codes of keys;
;  - break_exit: an INT 23h handler that ends the program with status 3.
; Called from gcc -m16 code: 32-bit near calls, arguments in 4-byte slots,
; EBX ESI EDI EBP DS ES kept.

        bits    16
        cpu     386

%include "cpu.inc"
%include "dos.inc"
%include "a20.inc"
%include "keyboard.inc"

        global  inject_scan_code
        global  break_exit

OPCODE_IN_AL_60 equ 60E4h               ; E4h 60h, as a little-endian word
OPCODE_IN_AL_DX equ 0ECh
DEBUG_VECTOR    equ 1
BREAK_STATUS    equ 3

        section .text

inject_scan_code:
        mov     al, [esp + 4]
        mov     [injected], al
        mov     byte [replaced], 0
        push    es
        xor     ax, ax
        mov     es, ax
        mov     eax, [es:DEBUG_VECTOR * IVT_ENTRY_BYTES]
        mov     [old_debug], eax
        mov     word [es:DEBUG_VECTOR * IVT_ENTRY_BYTES], trap
        mov     [es:DEBUG_VECTOR * IVT_ENTRY_BYTES + 2], cs
        mov     eax, [es:INT_KEYBOARD_IRQ * IVT_ENTRY_BYTES]
        mov     [target], eax
        ; The interrupt's frame, then an IRET into the handler with TF set.
        pushf
        cli
        push    cs
        push    word .back
        pushf
        pop     ax
        or      ax, FLAG_TRAP
        push    ax
        push    word [target + 2]
        push    word [target]
        iret
.back:  mov     eax, [old_debug]
        mov     [es:DEBUG_VECTOR * IVT_ENTRY_BYTES], eax
        pop     es
        movzx   eax, byte [replaced]
        o32 ret

; INT 01h after each traced instruction: the next one's address is on the
; stack.
trap:   push    bp
        mov     bp, sp
        push    ds
        push    si
        lds     si, [bp + 2]
        cmp     word [si], OPCODE_IN_AL_60
        je      .port
        cmp     byte [si], OPCODE_IN_AL_DX
        jne     .done
        cmp     dx, KBC_DATA
        jne     .done
        dec     word [bp + 2]
.port:  add     word [bp + 2], 2
        mov     al, [cs:injected]
        inc     byte [cs:replaced]
.done:  pop     si
        pop     ds
        pop     bp
        iret

break_exit:
        mov     ax, (DOS_EXIT << 8) | BREAK_STATUS
        int     INT_DOS

        section .data
old_debug:      dd 0
target:         dd 0
injected:       db 0
replaced:       db 0

        section .note.GNU-stack noalloc noexec nowrite progbits

; KEYTEST's helpers in the 32-bit build (see inject16.asm for why the
; tests trace handlers rather than have the controller hold their bytes):
;  - inject_scan_code(byte): runs the handler at IRQ 1's protected-mode
;    vector (0204h) as the interrupt would, traced (TF) with a handler of
;    exception 01h (0203h) that replaces each read of port 60h (IN AL, 60h or IN AL, DX) by `byte` in AL;
;    returns how many reads it replaced;
;  - inject_rm_entry: the same in real mode for the handler at IRQ 1's
;    real-mode vector, as an interrupt handler that keyboard.cpp's test
;    code points a spare vector at (0201h) and calls through DPMI 0300h:
;    AL = byte in, AL = reads replaced out.  16-bit code inside the image
;    (in conventional memory), CS:0 at its start.
; Called from C: cdecl, EBX ESI EDI EBP and the segment registers kept.

        bits    32

%include "cpu.inc"
%include "dpmi.inc"
%include "a20.inc"
%include "keyboard.inc"

        global  inject_scan_code
        global  inject_rm_entry

OPCODE_IN_AL_60 equ 60E4h               ; E4h 60h, as a little-endian word
OPCODE_IN_AL_DX equ 0ECh
DEBUG_EXCEPTION equ 1
; The exception handler's frame above the two registers it saves: the far
; return into the host, the error code, then the fault's EIP.
FRAME_EIP       equ 8 + 0Ch

        section .text

inject_scan_code:
        push    ebx
        mov     al, [esp + 8]
        mov     [injected], al
        mov     byte [replaced], 0
        mov     [data_selector], ds
        mov     ax, DPMI_GET_PM_VECTOR
        mov     bl, INT_KEYBOARD_IRQ
        int     INT_DPMI
        mov     [target], edx
        mov     [target + 4], cx
        mov     ax, DPMI_GET_EXCEPTION_HANDLER
        mov     bl, DEBUG_EXCEPTION
        int     INT_DPMI
        mov     [old_debug], edx
        mov     [old_debug + 4], cx
        mov     ax, DPMI_SET_EXCEPTION_HANDLER
        mov     bl, DEBUG_EXCEPTION
        mov     cx, cs
        mov     edx, trap
        int     INT_DPMI
        pushfd
        cli
        push    cs
        push    dword .back
        pushfd
        or      dword [esp], FLAG_TRAP
        movzx   eax, word [target + 4]
        push    eax
        push    dword [target]
        iretd
.back:  mov     ax, DPMI_SET_EXCEPTION_HANDLER
        mov     bl, DEBUG_EXCEPTION
        mov     cx, [old_debug + 4]
        mov     edx, [old_debug]
        int     INT_DPMI
        movzx   eax, byte [replaced]
        pop     ebx
        ret

; Exception 01h, on the host's stack, the client's registers as they were.
trap:   push    ds
        push    esi
        mov     ds, [cs:data_selector]
        mov     esi, [esp + FRAME_EIP]
        cmp     word [cs:esi], OPCODE_IN_AL_60
        je      .port
        cmp     byte [cs:esi], OPCODE_IN_AL_DX
        jne     .done
        cmp     dx, KBC_DATA
        jne     .done
        dec     dword [esp + FRAME_EIP]
.port:  add     dword [esp + FRAME_EIP], 2
        mov     al, [injected]
        inc     byte [replaced]
.done:  pop     esi
        pop     ds
        retf

        section .data
        align   4
old_debug:      dd 0, 0
target:         dd 0, 0
data_selector:  dw 0
injected:       db 0
replaced:       db 0

; Real mode, CS = this section's paragraph.
%define HERE(label) (label - inject_rm_entry)

        section .data.inject_rm progbits alloc noexec write align=16
        bits    16
inject_rm_entry:
        push    es
        push    eax
        mov     [cs:HERE(rm_injected)], al
        mov     byte [cs:HERE(rm_replaced)], 0
        xor     ax, ax
        mov     es, ax
        mov     eax, [es:DEBUG_EXCEPTION * IVT_ENTRY_BYTES]
        mov     [cs:HERE(rm_old_debug)], eax
        mov     word [es:DEBUG_EXCEPTION * IVT_ENTRY_BYTES], HERE(rm_trap)
        mov     [es:DEBUG_EXCEPTION * IVT_ENTRY_BYTES + 2], cs
        mov     eax, [es:INT_KEYBOARD_IRQ * IVT_ENTRY_BYTES]
        mov     [cs:HERE(rm_target)], eax
        pushf
        cli
        push    cs
        push    word HERE(.back)
        pushf
        pop     ax
        or      ax, FLAG_TRAP
        push    ax
        push    word [cs:HERE(rm_target) + 2]
        push    word [cs:HERE(rm_target)]
        iret
.back:  mov     eax, [cs:HERE(rm_old_debug)]
        mov     [es:DEBUG_EXCEPTION * IVT_ENTRY_BYTES], eax
        pop     eax
        mov     al, [cs:HERE(rm_replaced)]
        pop     es
        iret

rm_trap:
        push    bp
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
        mov     al, [cs:HERE(rm_injected)]
        inc     byte [cs:HERE(rm_replaced)]
.done:  pop     si
        pop     ds
        pop     bp
        iret

rm_old_debug:   dd 0
rm_target:      dd 0
rm_injected:    db 0
rm_replaced:    db 0
        bits    32

        section .note.GNU-stack noalloc noexec nowrite progbits

; INT 31h functions 0200h and 0201h: the real-mode interrupt vectors, read
; and written in the interrupt vector table itself.  The first 0201h of a
; vector keeps what it held (priv.rm_saved, priv.rm_set) so that the end
; (exit.asm) puts it back.

        bits 32

; 0200h: BL -> CX:DX.
host_get_real_vector:
        movzx ebx, byte [ebp + F_EBX]
        mov ax, SEL_FLAT
        mov fs, ax
        mov eax, [fs:ebx * IVT_ENTRY_BYTES]
        mov [ebp + F_EDX], ax
        shr eax, 16
        mov [ebp + F_ECX], ax
        jmp host_ok

; 0201h: BL, CX:DX.
host_set_real_vector:
        movzx ebx, byte [ebp + F_EBX]
        mov ax, SEL_FLAT
        mov fs, ax
        bts [priv.rm_set], ebx
        jc .kept
        mov eax, [fs:ebx * IVT_ENTRY_BYTES]
        mov [priv.rm_saved + ebx * IVT_ENTRY_BYTES], eax
.kept:  mov ax, [ebp + F_ECX]
        shl eax, 16
        mov ax, [ebp + F_EDX]
        mov [fs:ebx * IVT_ENTRY_BYTES], eax
        jmp host_ok

        bits 16

; At the end, in real mode with interrupts off and ES = 0: every vector
; 0201h changed gets what it held before the first 0201h.
host_restore_real_vectors:
        xor bx, bx
.vector:
        bt [priv.rm_set], bx
        jnc .next
        mov si, bx
        shl si, 2
        mov eax, [priv.rm_saved + si]
        mov [es:si], eax
.next:  inc bx
        cmp bx, INTERRUPT_VECTORS
        jb .vector
        ret

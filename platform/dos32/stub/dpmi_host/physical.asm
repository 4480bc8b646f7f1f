; INT 31h functions 0800h and 0801h: physical address mapping.  The host
; does not page: every linear address is the physical address, so a
; region maps to itself, below 1 MB as above, and unmapping (0801h, of
; DPMI 1.0) has nothing to undo.  Under VCPI the host pages, and keeps
; that answer: a region above the server's first 4 MB gets the 4 MB
; slots it lies in mapped to themselves (host_vcpi_map), and stays so.

        bits 32

; 0800h: BX:CX = physical address, SI:DI = bytes -> BX:CX = linear address
; (the same).  8021h for 0 bytes or a region past 4 GB.
host_map_physical:
        movzx eax, word [ebp + F_EBX]
        shl eax, 16
        mov ax, [ebp + F_ECX]
        movzx edx, word [ebp + F_ESI]
        shl edx, 16
        mov dx, [ebp + F_EDI]
        sub edx, 1
        jb host_invalid_value
        add edx, eax
        jc host_invalid_value
        cmp byte [priv.vcpi], 0
        je host_ok
        call host_vcpi_map
        jnc host_ok
        mov ax, DPMI_ERR_NO_LINEAR_MEMORY
        jmp host_fail

; 0801h (BX:CX) is host_ok itself (int31.asm).

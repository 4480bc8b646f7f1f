; INT 31h functions 0600h, 0601h and 0604h: locking and the page size.  The
; host does not page, so every region is always in memory: locking and
; unlocking succeed and change nothing.  0604h is a DPMI 1.0 function that
; DPMI 0.9 clients ask for too.

        bits 32

; 0600h and 0601h (BX:CX, SI:DI) are host_ok itself (int31.asm).

; 0604h -> BX:CX.
host_page_size:
        mov word [ebp + F_EBX], DPMI_PAGE_BYTES >> 16
        mov word [ebp + F_ECX], DPMI_PAGE_BYTES & 0FFFFh
        jmp host_ok

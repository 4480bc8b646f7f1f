; INT 31h function 0400h: the host's version, kind and processor, and the
; PICs' vector bases.

        bits 32

; 0400h.
host_get_version:
        mov word [ebp + F_EAX], DPMI_VERSION_090
        mov word [ebp + F_EBX], DPMI_HOST_32BIT | DPMI_FLAG_REAL_MODE_REFLECTION
        mov al, [cs:host_cpu]
        mov [ebp + F_ECX], al
        mov word [ebp + F_EDX], (PIC1_VECTOR_BASE << 8) | PIC2_VECTOR_BASE
        jmp host_ok

; setjmp and longjmp (<setjmp.h>) for gcc -m16 code: 32-bit near calls
; with 4-byte argument slots in the one 64 KB segment, so the buffer holds
; offsets and SS never changes.  jmp_buf: EBX, ESI, EDI, EBP, the ESP of
; setjmp's caller after the return, and the return address.

        bits    16
        cpu     386

        global  setjmp
        global  longjmp

        section .text.setjmp progbits alloc exec nowrite align=1
setjmp:
        mov     eax, [esp + 4]          ; the buffer
        mov     [eax], ebx
        mov     [eax + 4], esi
        mov     [eax + 8], edi
        mov     [eax + 12], ebp
        lea     ecx, [esp + 4]          ; ESP once setjmp has returned
        mov     [eax + 16], ecx
        mov     ecx, [esp]              ; the return address
        mov     [eax + 20], ecx
        xor     eax, eax
        o32 ret

        section .text.longjmp progbits alloc exec nowrite align=1
longjmp:
        mov     edx, [esp + 4]          ; the buffer
        mov     eax, [esp + 8]          ; setjmp's second result: never 0
        test    eax, eax
        jnz     .restore
        inc     eax
.restore:
        mov     ebx, [edx]
        mov     esi, [edx + 4]
        mov     edi, [edx + 8]
        mov     ebp, [edx + 12]
        mov     esp, [edx + 16]
        jmp     dword [edx + 20]

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

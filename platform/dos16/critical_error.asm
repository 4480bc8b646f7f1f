; The real-mode program's INT 24h handler: every critical error is answered
; "fail" (AL = 3), so the DOS call that met it returns with carry and error
; 53h.  DOS calls it with interrupts off and its own stack; it needs
; nothing of the program's.  critical_error.cpp puts it in and takes it out.

        bits    16

%include "dos.inc"

        section .text

        global  critical_error_fail
critical_error_fail:
        mov     al, CRITICAL_ERROR_FAIL
        iret

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

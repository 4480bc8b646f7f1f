; The program's DOS name, for the messages of the start-up and the
; runtime: one small object per program, assembled at its link by
; program_name.cmake with PROGRAM_NAME set to the name of the .COM or .EXE
; without extension.

%ifndef PROGRAM_NAME
%error "PROGRAM_NAME must be defined"
%endif

        global  program_name
        global  program_name_length

        section .rodata.program_name progbits alloc noexec nowrite align=1
program_name:   db PROGRAM_NAME
program_name_length equ $ - program_name

        ; The stack holds no code.
        section .note.GNU-stack noalloc noexec nowrite progbits

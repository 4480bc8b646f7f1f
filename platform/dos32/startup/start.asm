; Start-up of the flat 32-bit image: the header the loader reads (at offset
; 0, placed first by image.ld), then the entry.
;
; The loader enters with EAX = video selector, EBX = real-mode segment of
; the image, ECX = PSP selector, EDX = 1 when a coprocessor is present,
; DS = ES = SS = the image's data and ESP at the top of its stack, which
; lies below this header (image.ld; loader.asm).  They are recorded, the x87 (if any) is reset, the float
; helpers choose their unit (choose_float_unit: the x87 unless NO87 is
; set), the C library runs the static constructors (among them, in
; programs that link them, the command line's, platform/dos/startup/
; arguments.cpp, and the environment's copy), then main(argc, argv,
; environ) and exit with main's status.

        bits 32

%include "image.inc"

STACK_ALIGNMENT equ 16          ; the i386 System V ABI: ESP + 4 aligned at a call

        extern main
        extern exit
        extern run_static_constructors
        extern environ:weak             ; the environment's copy, when linked
        extern video_selector
        extern dos32_image_segment
        extern dos32_psp_selector
        extern choose_float_unit
        extern __image_file_start       ; from image.ld
        extern __image_file_end
        extern __image_end
        extern __stack_top

        global _start
        global dos_argc                 ; main's argc and argv, which the
        global dos_argv                 ; command line's constructor sets

        section .image_header progbits alloc noexec nowrite align=4
        dd IMAGE_MAGIC
        dd _start
        dd __image_file_end
        dd __image_end
        dd __stack_top
        dd __image_file_start

        section .text._start progbits alloc exec nowrite align=16
_start:
        mov [video_selector], ax
        mov [dos32_image_segment], bx
        mov [dos32_psp_selector], cx
        cld
        test dl, dl
        jz .x87_ready
        fninit
.x87_ready:
        and esp, -STACK_ALIGNMENT
        sub esp, STACK_ALIGNMENT - 4
        push edx
        call choose_float_unit
        call run_static_constructors    ; ESP still 16-aligned
        ; main(dos_argc, dos_argv, environ or null), 16-aligned below
        ; choose_float_unit's slot, then exit(main's status).
        mov ecx, environ                ; 0 when the program has no copy
        jecxz .no_environment
        mov ecx, [ecx]
.no_environment:
        push ecx                        ; (alignment)
        push ecx
        push dword [dos_argv]
        push dword [dos_argc]
        call main
        mov [esp], eax                  ; exit's argument, in argc's slot
        call exit

        section .data
; argc 0 and an argv of only the null pointer, as ISO C allows, unless the
; command line's constructor ran.
dos_argv:       dd no_arguments

        section .bss
dos_argc:       resd 1
no_arguments:   resd 1

        section .note.GNU-stack noalloc noexec nowrite progbits

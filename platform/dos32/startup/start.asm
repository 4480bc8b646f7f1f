; Start-up of the flat 32-bit image: the header the loader reads (at offset
; 0, placed first by image.ld), then the entry.
;
; The loader enters with EAX = video selector, EBX = real-mode segment of
; the image, ECX = PSP selector, EDX = 1 when a coprocessor is present,
; DS = ES = SS = the image's data and ESP at the top of its stack
; (loader.asm).  They are recorded, the x87 (if any) is reset, the float
; helpers choose their unit (choose_float_unit: the x87 unless NO87 is
; set), then start_program (platform/dos/startup) splits the command line,
; runs the static constructors and main, and exits with main's status.

        bits 32

%include "image.inc"

STACK_ALIGNMENT equ 16          ; the i386 System V ABI: ESP + 4 aligned at a call

        extern start_program
        extern video_selector
        extern dos32_image_segment
        extern dos32_psp_selector
        extern choose_float_unit
        extern __image_file_end         ; from image.ld
        extern __image_end
        extern __stack_top

        global _start

        section .image_header progbits alloc noexec nowrite align=4
        dd IMAGE_MAGIC
        dd _start
        dd __image_file_end
        dd __image_end
        dd __stack_top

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
        add esp, STACK_ALIGNMENT
        call start_program              ; does not return

        section .note.GNU-stack noalloc noexec nowrite progbits

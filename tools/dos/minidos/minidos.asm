; A minimal DOS for running test programs in Bochs, one after the other: a
; boot floppy's first sectors.  The boot sector (boot.asm) loads the
; kernel; the kernel (kernel.asm, services.asm, memory.asm, finish.asm,
; fat.asm, names.asm, dirs.asm, files.asm, channel.asm) reads the header sectors tools/bochsrun writes after it,
; one per program, and for each loads the program's file (.COM, or MZ .EXE
; with relocations) with a PSP and an environment, serves the INT 21h, 20h
; and 2Fh calls the test programs make, refusing and logging any other,
; and after the program's exit (or its staying resident) sends a report of
; its status and the machine's state (and on request the VGA frame and
; DAC) out through port E9h; after the last, a report of the whole
; session when there were several, then it shuts Bochs down.  See
; tools/dos/README.md.
;
; Assemble: nasm -f bin -I INC/ -I tools/dos/minidos/ -o minidos.bin minidos.asm
; (INC: the PC's facts, cmake -DOUTPUT_DIR=INC -P cmake/nasm_includes.cmake).
; Floppy: a FAT12 1.44 MB image (tools/dos/fat12.pl): minidos.bin and a
; header sector per step as its reserved sectors, then the FATs, the root
; directory and the files, each program's clusters in one run.

        cpu 386

%include "bios.inc"
%include "cpu.inc"
%include "dos.inc"
%include "dpmi.inc"
%include "mouse.inc"
%include "pic.inc"
%include "vga.inc"
%include "xms.inc"
%include "vcpi.inc"
%include "minidos.inc"
%include "machine.asm"

KERNEL_FIRST_SECTOR     equ 1
HEADER_SECTOR           equ KERNEL_FIRST_SECTOR + KERNEL_SECTORS ; the first step's

        section boot start=0 vstart=BOOT_ADDRESS
%include "boot.asm"
        times SECTOR_BYTES - 2 - ($ - $$) db 0
        dw BOOT_SIGNATURE

        section kernel start=SECTOR_BYTES vstart=0
%include "kernel.asm"
%include "services.asm"
%include "memory.asm"
%include "finish.asm"
%include "fat.asm"
%include "names.asm"
%include "dirs.asm"
%include "files.asm"
%include "channel.asm"
%include "v86.asm"
%include "vcpi.asm"
kernel_image_end:
        times (SECTOR_BYTES - ($ - $$) % SECTOR_BYTES) % SECTOR_BYTES db 0
KERNEL_SECTORS          equ ($ - $$) / SECTOR_BYTES
; The boot sector, at 0000:7C00, loads the kernel below itself: assembling
; fails here (a negative count) when the kernel has grown into it.
        times -(KERNEL_SEGMENT * PARAGRAPH_BYTES + ($ - $$) > BOOT_ADDRESS) db 0

; Past the loaded sectors: the kernel's stack and buffers, then the arena.
        absolute kernel_image_end
        alignb 16
kernel_stack            resb 1024
kernel_stack_top:
header                  resb SECTOR_BYTES
ivt_at_start            resb IVT_BYTES
ivt_at_session          resb IVT_BYTES  ; as the first program got it
sector_buffer           resb SECTOR_BYTES ; a sector of a file (fat.asm, files.asm)
fat_table               resb FAT_MOST_SECTORS * SECTOR_BYTES
root_table              resb ROOT_MOST_ENTRIES * DIR_ENTRY_BYTES
open_files              resb OPEN_FILES * OF_BYTES
name_first              resb FCB_NAME_BYTES ; names parsed (names.asm)
name_second             resb FCB_NAME_BYTES
dir_buffer              resb SECTOR_BYTES ; a subdirectory's sector (dirs.asm)
path_text               resb DOS_DIRECTORY_BYTES ; 47h's answer, made from its end
component_text          resb FCB_NAME_BYTES + 2  ; one name in it, "NAME.EXT"
        alignb 16
kernel_end:

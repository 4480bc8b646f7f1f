; The boot sector: the BIOS loads it at 0000:7C00 and jumps to it with the
; boot drive in DL.  It loads the kernel's sectors (the ones after it) to
; KERNEL_SEGMENT:0000 and jumps there, with the drive still in DL.  When
; the disk cannot be read it says so on the log channel and shuts the PC
; down.  Bytes 3 to 61 are left for the floppy's FAT12 parameter block,
; which the runner writes (tools/dos/fat12.pl).

        bits 16
boot_start:
        jmp short .code
        nop
        times BPB_END - ($ - boot_start) db 0 ; the FAT12 parameters, the runner's
.code:  cli
        xor ax, ax
        mov ss, ax
        mov sp, BOOT_ADDRESS
        mov ds, ax
        sti
        cld
        jmp 0:.at_zero                  ; CS = 0, whatever the BIOS jumped with
.at_zero:
        mov [boot_sector_drive], dl
        mov ax, KERNEL_SEGMENT
        mov es, ax
        xor bx, bx
        mov ax, KERNEL_FIRST_SECTOR
        mov cx, KERNEL_SECTORS
.load:  call boot_read_sector
        jc .failed
        add bx, SECTOR_BYTES
        inc ax
        loop .load
        mov dl, [boot_sector_drive]
        jmp KERNEL_SEGMENT:kernel_start

.failed:
        mov si, boot_failure
.say:   lodsb
        out BOCHS_E9_PORT, al
        cmp si, boot_failure + BOOT_FAILURE_BYTES
        jb .say
        jmp boot_shutdown

        READ_SECTOR_ROUTINE boot_read_sector, boot_sector_drive
        SHUTDOWN_ROUTINE boot_shutdown

boot_sector_drive      db 0
boot_failure    db CH_ESCAPE, CH_START, CH_ESCAPE, CH_LOG
                db "minidos: the boot sector cannot read the kernel", 10
                db CH_ESCAPE, CH_END
BOOT_FAILURE_BYTES equ $ - boot_failure

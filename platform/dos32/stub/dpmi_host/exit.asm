; The end of the client: host_terminate, reached from INT 21h AH=4Ch
; (interrupts.asm) and from an exception report (exceptions.asm), takes the
; host down to real mode, where host_rm_terminate restores the real-mode
; vectors the client set (0201h) - first, as they may point into the
; memory that goes next -, frees the client's DOS blocks and gives its
; memory blocks back, ends the IRQs it left in service at the PICs,
; restores what the mode switch changed (the vectors, the PIC masks, A20,
; CR0.AM and CR0.NE, the environment pointer), takes the host out unless
; it is resident, and exits to DOS.

        bits 32

; Ends the client with exit status AL.
host_terminate:
        mov [priv.exit_status], al
        cmp dword [priv.watch_dr7], 0   ; the client's watchpoints (0B00h) off
        je .unwatched
        xor eax, eax
        mov dr7, eax
.unwatched:
        mov byte [priv.terminating], 1
        cmp byte [priv.vcpi], 0
        je .cr0_kept
        call host_vcpi_cr0_restore      ; V86 mode may not
.cr0_kept:
        mov esp, priv.ring0_top
        mov word [priv.rm_target], host_rm_terminate
        jmp host_to_real

        bits 16

; The end of the client, entered with interrupts off: puts back the
; vectors it set, frees its DOS and memory blocks, restores what the host
; changed, and exits to DOS with [exit_status].
host_rm_terminate:
        xor ax, ax
        mov es, ax
        call host_restore_real_vectors  ; before the host's own: 0201h may have changed them too
        sti
        xor si, si
.block: cmp byte [priv.kind + si], KIND_DOS_FIRST
        jne .next
        mov bx, si
        add bx, bx
        mov es, [priv.dos_segment + bx]
        mov ah, DOS_FREE
        int INT_DOS
.next:  inc si
        cmp si, HOST_LDT_ENTRIES
        jb .block
        call host_rm_free_blocks        ; memory.asm
        call host_vcpi_end              ; vcpi.asm
        mov ax, [priv.env_seg]
        test ax, ax
        jz .env_done
        mov es, [priv.psp_seg]
        mov [es:PSP_ENVIRONMENT], ax
.env_done:
        xor ax, ax
        mov es, ax
        cli                             ; Ctrl-C and critical errors: the host's until here
        mov eax, [priv.old_int23]
        mov [es:INT_DOS_CTRL_C * IVT_ENTRY_BYTES], eax
        mov eax, [priv.old_int24]
        mov [es:INT_DOS_CRITICAL_ERROR * IVT_ENTRY_BYTES], eax
        mov dx, PIC2_COMMAND            ; the slave first: its IRQs hold the master's cascade
        call host_rm_end_irqs
        mov dl, PIC1_COMMAND
        call host_rm_end_irqs
        mov al, [priv.pic_masks]
        out PIC1_DATA, al
        mov al, [priv.pic_masks + 1]
        out PIC2_DATA, al
        sti
        call host_a20_restore
        cmp byte [priv.vcpi], 0
        jne .cr0_done                   ; put back in protected mode
        mov eax, cr0
        and eax, ~(CR0_AM | CR0_NE)
        mov edx, [priv.cr0_as_found]
        and edx, CR0_AM | CR0_NE
        or eax, edx
        mov cr0, eax
.cr0_done:
        cmp byte [cs:host_stays], 0
        jne .stays
        call host_remove
.stays: mov byte [cs:host_active], 0
        mov al, [priv.exit_status]
        mov ah, DOS_EXIT
        int INT_DOS

; An EOI at PIC DX for every IRQ still in service there: a client's handler
; that faulted, or ended the client, before its own would leave that IRQ,
; and every one below it in priority, blocked for the programs after it.
; Each EOI ends the highest in service; then the PIC reads back the IRR, as
; the BIOS expects.
host_rm_end_irqs:
        mov cx, PIC_LINES
.next:  mov al, PIC_READ_ISR
        out dx, al
        in al, dx
        test al, al
        jz .done
        mov al, PIC_EOI
        out dx, al
        loop .next
.done:  mov al, PIC_READ_IRR
        out dx, al
        ret

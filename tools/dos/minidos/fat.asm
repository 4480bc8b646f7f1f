; The floppy's FAT12 file system, as the runner writes it
; (tools/dos/fat12.pl): its BIOS parameter block in the boot sector, the
; reserved sectors holding the kernel and the step headers, two FATs, the
; root directory, then the clusters of one sector each.  The whole FAT and
; the whole root directory are kept in memory; a sector of either that
; changes is marked and written back by fat_flush, the FAT's to both
; copies.  Clusters are taken first fit and a chain grows one cluster at a
; time.  Every routine expects DS = ES = CS and keeps the registers it does
; not return.

        bits 16

; The boot sector's parameter block.
BPB_BYTES_PER_SECTOR    equ 0Bh   ; word
BPB_SECTORS_PER_CLUSTER equ 0Dh   ; byte
BPB_RESERVED_SECTORS    equ 0Eh   ; word
BPB_FAT_COUNT           equ 10h   ; byte
BPB_ROOT_ENTRIES        equ 11h   ; word
BPB_TOTAL_SECTORS       equ 13h   ; word
BPB_FAT_SECTORS         equ 16h   ; word

; The most this kernel keeps in memory: a 1.44 MB floppy's FAT and root.
FAT_MOST_SECTORS        equ 9
ROOT_MOST_ENTRIES       equ 224
FAT_COPIES              equ 2

; A directory entry.
DIR_NAME                equ 0     ; 11 bytes, blank-padded, no dot
DIR_ATTRIBUTES          equ 0Bh
DIR_TIME                equ 16h
DIR_DATE                equ 18h
DIR_CLUSTER             equ 1Ah
DIR_SIZE                equ 1Ch
DIR_ENTRY_BYTES         equ 32
DIR_ENTRY_SHIFT         equ 5
DIR_ENTRIES_PER_SECTOR  equ SECTOR_BYTES / DIR_ENTRY_BYTES
DIR_END                 equ 0     ; a first byte: no entry here or after
DIR_DELETED             equ 0E5h  ; a first byte: a free entry

; FAT12 entries.
CLUSTER_FREE            equ 0
CLUSTER_FIRST           equ 2
CLUSTER_LAST_DATA       equ 0FF6h ; entries above are the chain's end (or bad)
CLUSTER_END             equ 0FFFh

DISK_WRITE              equ 03h   ; INT 13h: AL sectors from ES:BX, as DISK_READ

fat_start       dw 0            ; the first FAT's first sector
fat_sectors     dw 0
root_start      dw 0
root_entries    dw 0
root_sectors    dw 0
data_start      dw 0            ; cluster 2's sector
cluster_limit   dw 0            ; one past the last cluster
fat_dirty       dw 0            ; a bit per FAT sector changed
root_dirty      dw 0            ; a bit per root sector changed

; The parameter block read and checked, the FAT and the root directory
; read.  Fatal when the floppy is not laid out as the runner lays it out.
fat_mount:
        pusha
        xor ax, ax
        mov bx, sector_buffer
        call read_sector
        mov si, msg_no_fat
        jc fatal
        cmp word [sector_buffer + BPB_BYTES_PER_SECTOR], SECTOR_BYTES
        jne fatal
        cmp byte [sector_buffer + BPB_SECTORS_PER_CLUSTER], 1
        jne fatal
        cmp byte [sector_buffer + BPB_FAT_COUNT], FAT_COPIES
        jne fatal
        mov ax, [sector_buffer + BPB_RESERVED_SECTORS]
        mov [fat_start], ax
        mov cx, [sector_buffer + BPB_FAT_SECTORS]
        cmp cx, FAT_MOST_SECTORS
        ja fatal
        test cx, cx
        jz fatal
        mov [fat_sectors], cx
        shl cx, 1
        add ax, cx
        mov [root_start], ax
        mov cx, [sector_buffer + BPB_ROOT_ENTRIES]
        cmp cx, ROOT_MOST_ENTRIES
        ja fatal
        test cx, DIR_ENTRIES_PER_SECTOR - 1
        jnz fatal
        mov [root_entries], cx
        shr cx, SECTOR_BYTES_SHIFT - DIR_ENTRY_SHIFT
        mov [root_sectors], cx
        add ax, cx
        mov [data_start], ax
        mov dx, [sector_buffer + BPB_TOTAL_SECTORS]
        sub dx, ax
        jbe fatal
        add dx, CLUSTER_FIRST
        ; No more clusters than the FAT has entries for.
        mov ax, [fat_sectors]
        imul ax, ax, SECTOR_BYTES * 2 / 3
        cmp dx, ax
        jbe .count
        mov dx, ax
.count: mov [cluster_limit], dx

        mov ax, [fat_start]
        mov bx, fat_table
        mov cx, [fat_sectors]
        call read_sectors
        mov ax, [root_start]
        mov bx, root_table
        mov cx, [root_sectors]
        call read_sectors
        popa
        ret

; CX sectors from AX on to ES:BX; fatal when one cannot be read.
read_sectors:
        call read_sector
        mov si, msg_no_fat
        jc fatal
        inc ax
        add bx, SECTOR_BYTES
        loop read_sectors
        ret

; AX = the FAT's entry for cluster BX.
fat_get:
        push bx
        push cx
        mov cx, bx
        shr bx, 1
        add bx, cx
        mov ax, [fat_table + bx]
        test cl, 1
        jz .even
        shr ax, 4
.even:  and ax, CLUSTER_END
        pop cx
        pop bx
        ret

; The FAT's entry for cluster BX set to AX (12 bits), its sectors marked.
fat_set:
        pusha
        mov cx, bx
        shr bx, 1
        add bx, cx
        and ax, CLUSTER_END
        mov dx, [fat_table + bx]
        test cl, 1
        jz .even
        shl ax, 4
        and dx, 000Fh
        jmp .put
.even:  and dx, 0F000h
.put:   or ax, dx
        mov [fat_table + bx], ax
        mov ax, bx
        shr ax, SECTOR_BYTES_SHIFT
        call .mark
        lea ax, [bx + 1]
        shr ax, SECTOR_BYTES_SHIFT
        call .mark
        popa
        ret
.mark:  mov cl, al
        mov ax, 1
        shl ax, cl
        or [fat_dirty], ax
        ret

; Carry clear when AX is a cluster of data (not free, not the chain's end).
cluster_is_data:
        cmp ax, CLUSTER_FIRST
        jb .no
        cmp ax, [cluster_limit]
        jae .no
        clc
        ret
.no:    stc
        ret

; AX = a free cluster, now the end of a chain of its own; carry when the
; disk is full.  The search starts after the cluster last taken, as a
; file grows cluster by cluster, and wraps round once.
fat_take_cluster:
        push bx
        push cx
        mov cx, [cluster_limit]
        sub cx, CLUSTER_FIRST           ; every cluster once
        mov bx, [cluster_hint]
.next:  cmp bx, [cluster_limit]
        jb .look
        mov bx, CLUSTER_FIRST
.look:  call fat_get
        cmp ax, CLUSTER_FREE
        je .take
        inc bx
        loop .next
        pop cx
        pop bx
        stc
        ret
.take:  mov ax, CLUSTER_END
        call fat_set
        mov ax, bx
        inc bx
        mov [cluster_hint], bx
        pop cx
        pop bx
        clc
        ret

cluster_hint    dw CLUSTER_FIRST

; The chain from cluster AX on freed (AX may be 0: no chain).
fat_free_chain:
        pusha
.next:  call cluster_is_data
        jc .done
        mov bx, ax
        call fat_get
        push ax
        xor ax, ax
        call fat_set
        pop ax
        jmp .next
.done:  popa
        ret

; AX = the free clusters.
fat_free_count:
        push bx
        push cx
        xor cx, cx
        mov bx, CLUSTER_FIRST
.next:  cmp bx, [cluster_limit]
        jae .done
        call fat_get
        test ax, ax
        jnz .used
        inc cx
.used:  inc bx
        jmp .next
.done:  mov ax, cx
        pop cx
        pop bx
        ret

; AX = cluster AX's sector.
cluster_sector:
        add ax, [data_start]
        sub ax, CLUSTER_FIRST
        ret

; Every marked sector written: the FAT's to both copies, the root's, the
; subdirectory sector in dir_buffer (dirs.asm).
; Carry set (and AX = the DOS error) when the disk refused a write.
fat_flush:
        push es
        push cs
        pop es
        push bx
        push cx
        push dx
        push si
        mov si, [fat_dirty]
        xor cx, cx
.fat:   cmp cx, [fat_sectors]
        jae .root
        bt si, cx
        jnc .fat_next
        mov ax, [fat_start]
        add ax, cx
        mov bx, cx
        shl bx, SECTOR_BYTES_SHIFT
        add bx, fat_table
        call write_sector
        jc .failed
        add ax, [fat_sectors]
        call write_sector
        jc .failed
.fat_next:
        inc cx
        jmp .fat
.root:  mov word [fat_dirty], 0
        mov si, [root_dirty]
        xor cx, cx
.dir:   cmp cx, [root_sectors]
        jae .done
        bt si, cx
        jnc .dir_next
        mov ax, [root_start]
        add ax, cx
        mov bx, cx
        shl bx, SECTOR_BYTES_SHIFT
        add bx, root_table
        call write_sector
        jc .failed
.dir_next:
        inc cx
        jmp .dir
.done:  mov word [root_dirty], 0
        call dir_write_back
        jmp .out
.failed:
        mov ax, DOS_ERR_WRITE_FAULT
        stc
.out:   pop si
        pop dx
        pop cx
        pop bx
        pop es
        ret

DOS_ERR_WRITE_FAULT     equ 1Dh

        READ_SECTOR_ROUTINE write_sector, boot_drive, DISK_WRITE

msg_no_fat      db "the floppy is not the runner's FAT12 (its boot sector, FAT or root cannot be read)", 0

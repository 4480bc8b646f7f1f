; The floppy's directories: the root, kept whole in memory (fat.asm), and
; subdirectories, chains of clusters read a sector at a time into
; dir_buffer, written back before another sector takes its place and by
; fat_flush.  An entry is named by its directory (0 the root, else the
; directory's first cluster) and its index there; entry_at gives its
; address and remembers it, so that entry_changed marks the right sector.
; A subdirectory grows by a cleared cluster when its entries are all in
; use; the root has its fixed number.  Also the current directory (one,
; the session's: drive A: is the only drive) and the INT 21h directory
; functions 39h mkdir, 3Ah rmdir, 3Bh chdir and 47h its name.  Expects
; DS = CS, as fat.asm; ES may be another segment (a DTA's).

        bits 16

cwd_cluster     dw 0            ; the current directory, 0 the root
dir_sector      dw 0            ; the sector in dir_buffer, 0 none
dir_dirty       db 0            ; 1 when dir_buffer must go to the disk
entry_dir       dw 0            ; the entry entry_at gave last: its directory
entry_index     dw 0            ; ... and its index there
new_directory   dw 0            ; mkdir's cluster
removed_index   dw 0            ; rmdir's entry

; More entries than a floppy's clusters can hold, fewer than an index
; counts before it wraps round.
DIR_MOST_ENTRIES        equ 0FFF0h

; DX = a directory, AX = an index: BX = the entry's address (AX, DX kept);
; carry when the directory has no entry there (or its sector cannot be
; read).
entry_at:
        mov [entry_dir], dx
        mov [entry_index], ax
        test dx, dx
        jnz .sub
        cmp ax, [root_entries]
        jae .past
        mov bx, ax
        shl bx, DIR_ENTRY_SHIFT
        add bx, root_table
        clc
        ret
.sub:   cmp ax, DIR_MOST_ENTRIES
        jae .past                       ; a chain that loops ends a search here
        push ax
        push cx
        mov cx, ax
        shr cx, SECTOR_BYTES_SHIFT - DIR_ENTRY_SHIFT ; the cluster's place in the chain
        mov ax, dx
.walk:  jcxz .here
        mov bx, ax
        call fat_get
        call cluster_is_data
        jc .end
        dec cx
        jmp .walk
.here:  call cluster_sector
        call dir_load
        jc .end
        pop cx
        pop ax
        mov bx, ax
        and bx, DIR_ENTRIES_PER_SECTOR - 1
        shl bx, DIR_ENTRY_SHIFT
        add bx, dir_buffer
        clc
        ret
.end:   pop cx
        pop ax
.past:  stc
        ret

; The entry entry_at gave last marked for writing.
entry_changed:
        cmp word [entry_dir], 0
        jne .sub
        push ax
        push cx
        mov ax, [entry_index]
        shr ax, SECTOR_BYTES_SHIFT - DIR_ENTRY_SHIFT
        mov cl, al
        mov ax, 1
        shl ax, cl
        or [root_dirty], ax
        pop cx
        pop ax
        ret
.sub:   mov byte [dir_dirty], 1
        ret

; DX = a directory, AX = an index: BX = the entry, marked for writing.
dir_entry_changed:
        call entry_at
        jmp entry_changed

; Sector AX of a subdirectory in dir_buffer (the one there written back
; first when it changed); carry when it cannot be read.
dir_load:
        cmp ax, [dir_sector]
        je .there
        call dir_write_back
        jc .done
        push es
        push bx
        push cs
        pop es
        mov bx, dir_buffer
        mov word [dir_sector], 0
        call read_sector
        pop bx
        pop es
        jc .done
        mov [dir_sector], ax
.there: clc
.done:  ret

; dir_buffer to the disk when it changed; carry and AX = the DOS error
; when the disk refused it (AX kept otherwise).
dir_write_back:
        cmp byte [dir_dirty], 0
        je .clean
        push es
        push ax
        push bx
        push cs
        pop es
        mov ax, [dir_sector]
        mov bx, dir_buffer
        call write_sector
        pop bx
        pop ax
        pop es
        jc .failed
        mov byte [dir_dirty], 0
.clean: clc
        ret
.failed:
        mov ax, DOS_ERR_WRITE_FAULT
        ret

; Cluster AX, a directory's new one, cleared in dir_buffer (written at the
; next flush); carry when the sector there before could not be written.
dir_clear_cluster:
        call dir_write_back
        jc .done
        pusha
        push es
        push cs
        pop es
        call cluster_sector
        mov [dir_sector], ax
        cmp ax, [sector_at]             ; a file's old copy of it is stale
        jne .clear
        mov word [sector_at], 0
.clear: mov di, dir_buffer
        mov cx, SECTOR_BYTES / 2
        xor ax, ax
        rep stosw
        mov byte [dir_dirty], 1
        pop es
        popa
        clc
.done:  ret

; The first entry from index AX on in directory DX whose name matches the
; pattern at SI, volume labels aside: AX = its index, BX = its address;
; carry when none.
dir_find_from:
.next:  call entry_at
        jc .none
        cmp byte [bx + DIR_NAME], DIR_END
        je .none
        cmp byte [bx + DIR_NAME], DIR_DELETED
        je .skip
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_VOLUME
        jnz .skip
        push ax
        call name_matches
        pop ax
        je .found
.skip:  inc ax
        jmp .next
.found: clc
        ret
.none:  stc
        ret

; The entry named by the 11 bytes at SI in the directory parse_name found
; (name_dir): AX = its index, BX = its address, DX = the directory.
name_find:
        mov dx, [name_dir]
        xor ax, ax
        jmp dir_find_from

; DX = the directory named by the 11 bytes at SI within directory DX;
; carry when there is no such directory.
dir_named_directory:
        push ax
        push bx
        xor ax, ax
        call dir_find_from
        jc .done
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_DIRECTORY
        stc
        jz .done
        mov dx, [bx + DIR_CLUSTER]
        clc
.done:  pop bx
        pop ax
        ret

; A free entry in directory DX, cleared: AX = its index, BX = its address;
; carry when the root is full or a subdirectory cannot grow.
dir_free_entry:
        xor ax, ax
.next:  call entry_at
        jc .grow
        cmp byte [bx + DIR_NAME], DIR_END
        je .found
        cmp byte [bx + DIR_NAME], DIR_DELETED
        je .found
        inc ax
        jmp .next
.grow:  test dx, dx
        jz .full
        call dir_grow
        jc .full
        call entry_at
        jc .full
.found: push di
        push cx
        push ax
        push es
        push cs
        pop es
        mov di, bx
        xor ax, ax
        mov cx, DIR_ENTRY_BYTES / 2
        rep stosw
        pop es
        pop ax
        pop cx
        pop di
        clc
        ret
.full:  stc
        ret

; Directory DX one cluster longer, the new one cleared; carry when the
; disk is full.
dir_grow:
        pusha
        mov bx, dx
.last:  call fat_get
        call cluster_is_data
        jc .end
        mov bx, ax
        jmp .last
.end:   call fat_take_cluster
        jc .done
        call fat_set                    ; BX's next is the new one
        call dir_clear_cluster
.done:  popa
        ret

; Carry clear when directory DX holds nothing but "." and "..".
dir_is_empty:
        push ax
        push bx
        xor ax, ax
.next:  call entry_at
        jc .empty
        mov bl, [bx + DIR_NAME]
        cmp bl, DIR_END
        je .empty
        cmp bl, DIR_DELETED
        je .skip
        cmp bl, '.'
        jne .used
.skip:  inc ax
        jmp .next
.empty: clc
        jmp .done
.used:  stc
.done:  pop bx
        pop ax
        ret

; --- the functions -----------------------------------------------------------

; 39h: DS:DX = the name of a new directory, made with its "." and "..".
; Error 5 when the name is taken, the root is full or the disk is.
fs_make_directory:
        call files_enter
        call name_of_frame
        jnc .named
        cmp byte [name_itself], 0
        je files_fail
.denied:
        mov ax, DOS_ERR_ACCESS_DENIED
        jmp files_fail
.named: mov ax, DOS_ERR_PATH_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        call device_named
        jnc .denied
        call name_find
        jnc .denied
        call fat_take_cluster
        jc .denied
        mov [new_directory], ax
        mov dx, [name_dir]
        call dir_free_entry
        jnc .entry
        mov ax, [new_directory]
        call fat_free_chain
        jmp .denied
.entry: call entry_changed
        mov di, bx
        mov cx, FCB_NAME_BYTES
        rep movsb
        mov ax, [new_directory]
        call directory_entry_at_bx
        mov ax, [new_directory]
        call dir_clear_cluster
        jc files_fail
        mov bx, dir_buffer
        mov byte [bx + DIR_NAME], '.'
        mov ax, [new_directory]
        call dot_entry
        add bx, DIR_ENTRY_BYTES
        mov word [bx + DIR_NAME], '..'
        mov ax, [name_dir]
        call dot_entry
        jmp flush_and_leave

; The entry at BX a directory whose first cluster is AX, made now.
directory_entry_at_bx:
        push cx
        push dx
        mov byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_DIRECTORY
        mov [bx + DIR_CLUSTER], ax
        call packed_now
        mov [bx + DIR_TIME], cx
        mov [bx + DIR_DATE], dx
        pop dx
        pop cx
        ret

; The entry at BX, its name's first byte or two set, "." or ".." for
; directory AX: the rest of its name blank.
dot_entry:
        push di
        push cx
        push ax
        lea di, [bx + 2]
        cmp byte [bx + 1], '.'
        je .blank
        dec di
.blank: mov cx, bx
        add cx, FCB_NAME_BYTES
        sub cx, di
        mov al, ' '
        push es
        push cs
        pop es
        rep stosb
        pop es
        pop ax
        pop cx
        pop di
        jmp directory_entry_at_bx

; 3Ah: DS:DX = the name of an empty directory, removed.  Error 3 when it
; is no directory, 5 when it holds anything or is the root, 10h when it is
; the current one.
fs_remove_directory:
        call files_enter
        call name_of_frame
        jnc .named
        cmp byte [name_itself], 0
        je files_fail
        mov dx, [name_dir]
        jmp .current
.named: mov ax, DOS_ERR_PATH_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        call name_find
        mov [removed_index], ax
        mov ax, DOS_ERR_PATH_NOT_FOUND
        jc files_fail
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_DIRECTORY
        jz files_fail
        mov dx, [bx + DIR_CLUSTER]
        cmp byte [bx + DIR_NAME], '.'
        je .current                     ; "." or ".." found as entries
        mov ax, DOS_ERR_CURRENT_DIRECTORY
        cmp dx, [cwd_cluster]
        je files_fail
        call dir_is_empty
        mov ax, DOS_ERR_ACCESS_DENIED
        jc files_fail
        call dir_write_back
        jc files_fail
        mov word [dir_sector], 0
        mov dx, [name_dir]
        mov ax, [removed_index]
        call entry_at
        mov ax, DOS_ERR_PATH_NOT_FOUND
        jc files_fail
        call forget_entry
        jmp flush_and_leave
.current:
        mov ax, DOS_ERR_CURRENT_DIRECTORY
        cmp dx, [cwd_cluster]
        je files_fail
        mov ax, DOS_ERR_ACCESS_DENIED   ; the root, or a parent of the current one
        jmp files_fail

; 3Bh: DS:DX = the name of a directory, made the current one.
fs_change_directory:
        call files_enter
        call name_of_frame
        jnc .named
        cmp byte [name_itself], 0
        je files_fail
        mov dx, [name_dir]
        jmp .set
.named: mov ax, DOS_ERR_PATH_NOT_FOUND
        cmp byte [name_wild], 0
        jne files_fail
        mov dx, [name_dir]
        call dir_named_directory
        mov ax, DOS_ERR_PATH_NOT_FOUND
        jc files_fail
.set:   mov [cwd_cluster], dx
        jmp files_done

; 47h: DL = the drive (0 the current, 1 A:), DS:SI = 64 bytes: the
; current directory's path without the drive or the first backslash, as
; "SUB\INNER", found by going up the ".." entries and naming each
; directory in its parent.  Error 0Fh for another drive.
fs_get_directory:
        call files_enter
        mov ax, DOS_ERR_INVALID_DRIVE
        cmp byte [bp + FC_DX], 1
        ja files_fail
        mov di, path_text + DOS_DIRECTORY_BYTES - 1
        mov byte [di], 0
        mov cx, [cwd_cluster]
.up:    jcxz .copy
        mov dx, cx
        mov ax, 1
        call entry_at
        jc .broken
        cmp word [bx + DIR_NAME], '..'
        jne .broken
        mov dx, [bx + DIR_CLUSTER]      ; the parent
        xor ax, ax
.look:  call entry_at
        jc .broken
        cmp byte [bx + DIR_NAME], DIR_END
        je .broken
        cmp byte [bx + DIR_NAME], DIR_DELETED
        je .skip
        cmp byte [bx + DIR_NAME], '.'
        je .skip
        test byte [bx + DIR_ATTRIBUTES], DOS_ATTRIBUTE_DIRECTORY
        jz .skip
        cmp [bx + DIR_CLUSTER], cx
        je .named
.skip:  inc ax
        jmp .look
.named: push di
        mov di, component_text
        call entry_name_to
        lea cx, [di - 1 - component_text] ; its length
        pop di
        cmp byte [di], 0
        je .first
        dec di
        mov byte [di], '\'
.first: sub di, cx
        cmp di, path_text
        jb .broken                      ; deeper than DOS's 64 bytes
        push di
        mov si, component_text
        rep movsb
        pop di
        mov cx, dx
        jmp .up
.copy:  mov si, di
        mov es, [bp + FC_DS]
        mov di, [bp + FC_SI]
.byte:  lodsb
        stosb
        test al, al
        jnz .byte
        mov word [bp + FC_AX], 0100h    ; as MS-DOS answers
        jmp files_done
.broken:
        mov ax, DOS_ERR_PATH_NOT_FOUND
        jmp files_fail

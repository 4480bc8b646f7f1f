; Names on the floppy: a program's path made the 11 bytes of a directory
; entry (the drive, when given, must be A:; a leading backslash or slash
; names the root, the only directory there is; the name and the extension
; upper-cased and cut to 8 and 3 characters as DOS cuts them; '*' fills
; the rest of its part with '?'), and the root directory searched for an
; entry that matches such a pattern.  Expects DS = ES = CS, as fat.asm.

        bits 16

FCB_NAME_PART           equ 8
FCB_EXTENSION_PART      equ 3
ATTRIBUTE_SEARCHED      equ DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_DIRECTORY
ATTRIBUTE_SETTABLE      equ DOS_ATTRIBUTE_READ_ONLY | DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_ARCHIVE
ATTRIBUTE_NOT_A_FILE    equ DOS_ATTRIBUTE_VOLUME | DOS_ATTRIBUTE_DIRECTORY

name_wild       db 0            ; 1 when parse_name met a '?' or '*'
name_root       db 0            ; 1 when the path named the root itself

; The path at AX:SI to the 11 bytes at DI (name, extension, blank-padded);
; sets name_wild and name_root.  Carry and AX = 3 (path not found) for
; another drive, a subdirectory or a character DOS does not allow in a
; name.
parse_name:
        push bx
        push cx
        push dx
        push si
        push di
        push ds
        mov byte [name_wild], 0
        mov byte [name_root], 0
        push ax
        push di
        mov cx, FCB_NAME_BYTES
        mov al, ' '
        rep stosb
        pop di
        pop ax
        mov ds, ax
        cmp byte [si + 1], ':'
        jne .rooted
        mov al, [si]
        or al, 20h
        cmp al, 'a'
        jne .bad
        add si, 2
.rooted:
        mov al, [si]
        cmp al, '\'
        je .skip
        cmp al, '/'
        jne .start
.skip:  inc si
.start: cmp byte [si], 0
        jne .parts
        mov byte [es:name_root], 1
        jmp .bad
.parts: mov bx, di
        mov dx, FCB_NAME_PART
        xor cx, cx
.char:  lodsb
        test al, al
        jz .end
        cmp al, '.'
        je .dot
        cmp al, '*'
        je .star
        cmp al, '?'
        je .wild
        cmp al, ' '
        jbe .bad
        push di
        push cx
        mov di, invalid_name_chars
        mov cx, INVALID_NAME_CHARS
        repne scasb                     ; ES = CS
        pop cx
        pop di
        je .bad
        cmp al, 'a'
        jb .put
        cmp al, 'z'
        ja .put
        sub al, 'a' - 'A'
        jmp .put
.wild:  mov byte [es:name_wild], 1
.put:   cmp cx, dx
        jae .char                       ; past the part's length: cut, as DOS does
        push bx
        add bx, cx
        mov [es:bx], al
        pop bx
        inc cx
        jmp .char
.star:  mov byte [es:name_wild], 1
        mov al, '?'
.fill:  cmp cx, dx
        jae .char
        push bx
        add bx, cx
        mov [es:bx], al
        pop bx
        inc cx
        jmp .fill
.dot:   cmp dx, FCB_EXTENSION_PART
        je .bad                         ; a second dot
        cmp byte [es:di], ' '
        je .bad                         ; no name before it ("." and "..")
        lea bx, [di + FCB_NAME_PART]
        mov dx, FCB_EXTENSION_PART
        xor cx, cx
        jmp .char
.end:   cmp byte [es:di], ' '
        je .bad
        clc
        jmp .done
.bad:   mov ax, DOS_ERR_PATH_NOT_FOUND
        stc
.done:  pop ds
        pop di
        pop si
        pop dx
        pop cx
        pop bx
        ret

invalid_name_chars db '"+,/:;<=>[\]|', 7Fh
INVALID_NAME_CHARS equ $ - invalid_name_chars

; ZF set when the 11 bytes at SI (which may hold '?') match the entry at BX.
name_matches:
        push cx
        push si
        push bx
        mov cx, FCB_NAME_BYTES
.next:  lodsb
        cmp al, '?'
        je .same
        cmp al, [bx]
        jne .done
.same:  inc bx
        loop .next
        xor al, al                      ; ZF
.done:  pop bx
        pop si
        pop cx
        ret

; The first entry from index AX on whose name matches the pattern at SI,
; volume labels aside: AX = its index, BX = its address; carry when none.
root_find_from:
.next:  cmp ax, [root_entries]
        jae .none
        mov bx, ax
        shl bx, DIR_ENTRY_SHIFT
        add bx, root_table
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

; The entry named by the 11 bytes at SI: AX = its index, BX = its address.
root_find:
        xor ax, ax
        jmp root_find_from

; A free entry, cleared: AX = its index, BX = its address; carry when the
; root directory is full.
root_free_entry:
        xor ax, ax
.next:  cmp ax, [root_entries]
        jae .full
        mov bx, ax
        shl bx, DIR_ENTRY_SHIFT
        add bx, root_table
        cmp byte [bx + DIR_NAME], DIR_END
        je .found
        cmp byte [bx + DIR_NAME], DIR_DELETED
        je .found
        inc ax
        jmp .next
.found: push di
        push cx
        push ax
        mov di, bx
        xor ax, ax
        mov cx, DIR_ENTRY_BYTES / 2
        rep stosw
        pop ax
        pop cx
        pop di
        clc
        ret
.full:  stc
        ret

; The entry at BX's name, "NAME.EXT" and a zero, to ES:DI (13 bytes at
; most).
entry_name_to:
        push ax
        push cx
        push si
        mov si, bx
        mov cx, FCB_NAME_PART
.name:  mov al, [si]
        cmp al, ' '
        je .ext
        stosb
        inc si
        loop .name
.ext:   lea si, [bx + FCB_NAME_PART]
        cmp byte [si], ' '
        je .done
        mov al, '.'
        stosb
        mov cx, FCB_EXTENSION_PART
.extc:  mov al, [si]
        cmp al, ' '
        je .done
        stosb
        inc si
        loop .extc
.done:  xor al, al
        stosb
        pop si
        pop cx
        pop ax
        ret

; DX = today's date, CX = the time, packed as directory entries keep them.
packed_now:
        push ax
        push bx
        call dos_get_date               ; CX = year, DH = month, DL = day
        sub cx, DOS_FIRST_YEAR
        shl cx, 9
        movzx ax, dh
        shl ax, 5
        or cx, ax
        movzx ax, dl
        or cx, ax
        mov bx, cx
        call dos_get_time               ; CH = hour, CL = minute, DH = second
        movzx ax, ch
        shl ax, 11
        movzx cx, cl
        shl cx, 5
        or ax, cx
        movzx cx, dh
        shr cx, 1
        or cx, ax
        mov dx, bx
        pop bx
        pop ax
        ret

; Names on the floppy: a program's path made the directory it names and
; the 11 bytes of a directory entry (the drive, when given, must be A:;
; the directories on the way found in dirs.asm; the name and the extension
; upper-cased and cut to 8 and 3 characters as DOS cuts them; '*' fills
; the rest of its part with '?'), and a name matched against such a
; pattern.  Expects DS = ES = CS, as fat.asm.

        bits 16

FCB_NAME_PART           equ 8
FCB_EXTENSION_PART      equ 3
ATTRIBUTE_SEARCHED      equ DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_DIRECTORY
ATTRIBUTE_SETTABLE      equ DOS_ATTRIBUTE_READ_ONLY | DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_ARCHIVE
ATTRIBUTE_NOT_A_FILE    equ DOS_ATTRIBUTE_VOLUME | DOS_ATTRIBUTE_DIRECTORY

name_wild       db 0            ; 1 when the last part parse_name met held '?' or '*'
name_itself     db 0            ; 1 when the path named directory name_dir itself
name_dir        dw 0            ; the directory the path's last part is in (0 the root)

; The path at AX:SI to the 11 bytes at DI (name, extension, blank-padded)
; of its last part, and name_dir, the directory that part is in: from the
; root after a leading backslash or slash, else from the current
; directory, through each directory named before it ("." the same, ".."
; the parent).  Sets name_wild and name_itself.  Carry and AX = 3 (path
; not found) for another drive, a directory missing on the way, a
; character DOS does not allow in a name, and a path whose last part is
; empty, "." or ".." (name_itself then 1, name_dir the directory named).
parse_name:
        push bx
        push cx
        push dx
        push si
        push di
        push ds
        mov byte [name_wild], 0
        mov byte [name_itself], 0
        mov ds, ax
        cmp byte [si + 1], ':'
        jne .rooted
        mov al, [si]
        or al, 20h
        cmp al, 'a'
        jne .bad
        add si, 2
.rooted:
        mov dx, [es:cwd_cluster]
        mov al, [si]
        cmp al, '\'
        je .root
        cmp al, '/'
        jne .part
.root:  inc si
        xor dx, dx
.part:  call parse_part
        jc .bad
        test al, al
        jz .last
        inc si                          ; past the separator
        cmp byte [es:name_wild], 0
        jne .bad
        cmp cl, PART_DOT
        je .part
        cmp cl, PART_EMPTY
        je .bad                         ; two separators
        call .enter
        jc .bad
        jmp .part
.last:  cmp cl, PART_NAME
        je .named
        cmp cl, PART_DOTS
        jne .itself
        call .enter                     ; the parent
        jc .bad
.itself:
        mov byte [es:name_itself], 1
        mov [es:name_dir], dx
        jmp .bad
.named: mov [es:name_dir], dx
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
; DX = the directory named by the 11 bytes at DI within DX.
.enter: push ds
        push si
        push es
        pop ds
        mov si, di
        call dir_named_directory
        pop si
        pop ds
        ret

PART_NAME               equ 0
PART_DOT                equ 1     ; "."
PART_DOTS               equ 2     ; ".."
PART_EMPTY              equ 3

; One part of a path at DS:SI, up to a backslash, a slash or the end, to
; the 11 bytes at ES:DI: CL = its kind (PART_*), AL = the byte that ended
; it, SI at that byte.  Carry for a name DOS does not allow.
parse_part:
        push bx
        push dx
        mov byte [es:name_wild], 0
        push di
        mov cx, FCB_NAME_BYTES
        mov al, ' '
        rep stosb
        pop di
        cmp byte [si], '.'
        jne .name
        mov bx, 1
        cmp byte [si + 1], '.'
        jne .dots
        inc bx
.dots:  mov al, [si + bx]
        call part_ends
        jne .bad
        mov cx, bx
        push di
        push ax
        mov al, '.'
        rep stosb
        pop ax                          ; the byte after them
        pop di
        add si, bx
        mov cx, bx                      ; PART_DOT or PART_DOTS
        jmp .ok
.name:  mov bx, di
        mov dx, FCB_NAME_PART
        xor cx, cx
.char:  lodsb
        call part_ends
        je .end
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
        lea bx, [di + FCB_NAME_PART]
        mov dx, FCB_EXTENSION_PART
        xor cx, cx
        jmp .char
.end:   dec si
        mov cl, PART_EMPTY
        cmp byte [es:di], ' '
        je .ok
        mov cl, PART_NAME
.ok:    clc
        jmp .done
.bad:   stc
.done:  pop dx
        pop bx
        ret

; ZF set when AL ends a part of a path: the end, a backslash or a slash.
part_ends:
        test al, al
        jz .done
        cmp al, '\'
        je .done
        cmp al, '/'
.done:  ret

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

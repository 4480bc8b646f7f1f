; The memory arena: a chain of memory control blocks from [arena_first]
; to [memory_top], each block's MCB the paragraph before it, the last one
; marked MCB_LAST.  Functions 48h, 49h and 4Ah as DOS serves them: first
; fit, free neighbours joined as the chain is walked, the owner the current
; PSP, and the errors DOS gives - 7 when the chain is damaged, 8 with the
; largest block in BX when there is not enough, 9 for a segment that is
; not a block.  Every routine keeps the registers it does not return.

        bits 16

; INT 21h 48h: BX paragraphs.  AX = the block's segment; or carry and AX =
; 8 with BX = the largest free block, or AX = 7.
arena_allocate:
        push cx
        push dx
        push es
        xor dx, dx                      ; the largest free block so far
        mov ax, [cs:arena_first]
.block: mov es, ax
        call mcb_check
        jc .destroyed
        cmp word [es:MCB_OWNER], MCB_FREE
        jne .next
        call mcb_join_free
        jc .destroyed
        mov cx, [es:MCB_PARAGRAPHS]
        cmp cx, bx
        jae .take
        cmp cx, dx
        jbe .next
        mov dx, cx
.next:  cmp byte [es:MCB_SIGNATURE], MCB_LAST
        je .no_memory
        mov ax, es
        add ax, [es:MCB_PARAGRAPHS]
        inc ax
        jmp .block
.take:  call mcb_split
        mov ax, [cs:current_psp]
        mov [es:MCB_OWNER], ax
        mov ax, es
        inc ax
        clc
        jmp .done
.no_memory:
        mov bx, dx
        mov ax, DOS_ERR_NO_MEMORY
        stc
        jmp .done
.destroyed:
        mov ax, DOS_ERR_ARENA_DESTROYED
        stc
.done:  pop es
        pop dx
        pop cx
        ret

; INT 21h 49h: the block at ES becomes free.  Carry and AX = 9 or 7;
; AX as it was otherwise (as with 4Ah).
arena_free:
        push dx
        push es
        push ax
        mov dx, es
        call arena_find
        jc .failed
        mov word [es:MCB_OWNER], MCB_FREE
        pop ax
        clc
        jmp .done
.failed:
        add sp, 2                       ; AX: the error
        stc
.done:  pop es
        pop dx
        ret

; INT 21h 4Ah: the block at ES gets BX paragraphs, growing into the free
; blocks after it.  Carry and AX = 8 with BX = the most it could have (the
; block as it was), or AX = 9 or 7.
arena_resize:
        push cx
        push dx
        push es
        push ax
        mov dx, es
        call arena_find
        jc .failed
        mov cx, [es:MCB_PARAGRAPHS]           ; the size it has
        call mcb_join_free
        mov ax, DOS_ERR_ARENA_DESTROYED
        jc .failed
        mov dx, [es:MCB_PARAGRAPHS]           ; the most it can have
        cmp dx, bx
        jb .too_big
        call mcb_split
        pop ax
        clc
        jmp .done
.too_big:
        mov bx, cx
        call mcb_split
        mov bx, dx
        mov ax, DOS_ERR_NO_MEMORY
.failed:
        add sp, 2                       ; AX: the error
        stc
.done:  pop es
        pop dx
        pop cx
        ret

; ES = the MCB of the block at segment DX; carry and AX = 9 when no block
; of the chain starts there, AX = 7 when the chain is damaged.
arena_find:
        push cx
        mov cx, dx
        dec cx
        mov ax, [cs:arena_first]
.block: mov es, ax
        call mcb_check
        jc .destroyed
        cmp ax, cx
        je .found
        ja .invalid
        cmp byte [es:MCB_SIGNATURE], MCB_LAST
        je .invalid
        add ax, [es:MCB_PARAGRAPHS]
        inc ax
        jmp .block
.found: clc
        pop cx
        ret
.invalid:
        mov ax, DOS_ERR_INVALID_BLOCK
        stc
        pop cx
        ret
.destroyed:
        mov ax, DOS_ERR_ARENA_DESTROYED
        stc
        pop cx
        ret

; Carry when the MCB at ES is damaged: a signature other than MCB_MORE or
; MCB_LAST, a block past the top of memory, or a last block that ends
; short of it.
mcb_check:
        push ax
        mov ax, es
        add ax, [es:MCB_PARAGRAPHS]
        jc .bad
        inc ax                          ; AX = the paragraph after the block
        cmp byte [es:MCB_SIGNATURE], MCB_LAST
        je .last
        cmp byte [es:MCB_SIGNATURE], MCB_MORE
        jne .bad
        cmp ax, [cs:memory_top]
        jae .bad
        jmp .good
.last:  cmp ax, [cs:memory_top]
        jne .bad
.good:  pop ax
        clc
        ret
.bad:   pop ax
        stc
        ret

; The free blocks right after the block at ES (whatever its owner) become
; part of it.  Carry when one of them is damaged.
mcb_join_free:
        push ax
        push ds
.again: cmp byte [es:MCB_SIGNATURE], MCB_LAST
        je .done
        mov ax, es
        add ax, [es:MCB_PARAGRAPHS]
        inc ax
        mov ds, ax                      ; DS = the next MCB
        push es
        mov es, ax
        call mcb_check
        pop es
        jc .bad
        cmp word [ds:MCB_OWNER], MCB_FREE
        jne .done
        mov al, [ds:MCB_SIGNATURE]
        mov [es:MCB_SIGNATURE], al
        mov ax, [ds:MCB_PARAGRAPHS]
        inc ax
        add [es:MCB_PARAGRAPHS], ax
        jmp .again
.done:  clc
.bad:   pop ds
        pop ax
        ret

; The block at ES (at least BX paragraphs) keeps BX of them; the rest
; becomes a free block of its own.
mcb_split:
        push ax
        push cx
        push ds
        mov cx, [es:MCB_PARAGRAPHS]
        sub cx, bx
        jz .done
        dec cx                          ; the rest, less its MCB
        mov ax, es
        add ax, bx
        inc ax
        mov ds, ax
        mov al, [es:MCB_SIGNATURE]
        mov [ds:MCB_SIGNATURE], al
        mov word [ds:MCB_OWNER], MCB_FREE
        mov [ds:MCB_PARAGRAPHS], cx
        xor ax, ax
        mov [ds:MCB_PARAGRAPHS + 2], al
        mov [ds:MCB_PARAGRAPHS + 3], ax
        mov [ds:MCB_NAME], ax
        mov [ds:MCB_NAME + 2], ax
        mov [ds:MCB_NAME + 4], ax
        mov [ds:MCB_NAME + 6], ax
        mov byte [es:MCB_SIGNATURE], MCB_MORE
        mov [es:MCB_PARAGRAPHS], bx
.done:  pop ds
        pop cx
        pop ax
        ret

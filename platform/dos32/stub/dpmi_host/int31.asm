; INT 31h: the dispatcher, its table of the functions the host offers (each
; in the files that follow), and the ways back to the client with carry
; clear or set.  Anything else, 0A00h (no vendor extensions) among them,
; returns carry with 8001h.

        bits 32

host_int31:
        HANDLER_ENTRY
        cmp word [ebp + F_CS], SEL_DEFAULTS | HOST_CPL
        je host_default_chain           ; a client's handler chaining (pm_vectors.asm)
.functions:
        mov ax, [ebp + F_EAX]
        mov esi, host_int31_table
.find:  cmp word [cs:esi], ax
        je .found
        add esi, 6
        cmp esi, host_int31_table_end
        jb .find
        mov ax, DPMI_ERR_UNSUPPORTED
        jmp host_fail
.found: jmp dword [cs:esi + 2]

; An INT 31h in the host's code at the client's level that is no
; default's (host_default_chain): a callback procedure's return
; (callbacks.asm), the raw switch down (raw_switch.asm), or an ordinary call.
.own_stubs:
        mov eax, [ebp + F_EIP]
        cmp eax, host_callback_return + HOST_DEFAULT_BYTES
        je host_callback_back
        cmp eax, host_raw_to_real + HOST_DEFAULT_BYTES
        je host_raw_down
        jmp .functions

host_int31_table:
        dw DPMI_ALLOCATE_DESCRIPTORS
        dd host_allocate_descriptors
        dw DPMI_FREE_DESCRIPTOR
        dd host_free_descriptor
        dw DPMI_SELECTOR_INCREMENT
        dd host_selector_increment
        dw DPMI_GET_BASE
        dd host_get_base
        dw DPMI_SET_BASE
        dd host_set_base
        dw DPMI_SET_LIMIT
        dd host_set_limit
        dw DPMI_SET_RIGHTS
        dd host_set_rights
        dw DPMI_CREATE_ALIAS
        dd host_create_alias
        dw DPMI_DOS_ALLOCATE
        dd host_dos_allocate
        dw DPMI_DOS_FREE
        dd host_dos_free
        dw DPMI_GET_REAL_VECTOR
        dd host_get_real_vector
        dw DPMI_SET_REAL_VECTOR
        dd host_set_real_vector
        dw DPMI_GET_EXCEPTION_HANDLER
        dd host_get_exception_handler
        dw DPMI_SET_EXCEPTION_HANDLER
        dd host_set_exception_handler
        dw DPMI_GET_PM_VECTOR
        dd host_get_pm_vector
        dw DPMI_SET_PM_VECTOR
        dd host_set_pm_vector
        dw DPMI_SIMULATE_INTERRUPT
        dd host_simulate_interrupt
        dw DPMI_GET_VERSION
        dd host_get_version
        dw DPMI_FREE_MEMORY_INFO
        dd host_memory_info
        dw DPMI_ALLOCATE_MEMORY
        dd host_allocate_memory
        dw DPMI_FREE_MEMORY
        dd host_free_memory
        dw DPMI_RESIZE_MEMORY
        dd host_resize_memory
        dw DPMI_LOCK_REGION
        dd host_lock_region
        dw DPMI_UNLOCK_REGION
        dd host_ok
        dw DPMI_PAGE_SIZE
        dd host_page_size
        ; DPMI 0.9's other functions, after those that were first, whose
        ; dispatch takes as long as it did.
        dw DPMI_SEGMENT_DESCRIPTOR
        dd host_segment_descriptor
        dw DPMI_GET_DESCRIPTOR
        dd host_get_descriptor
        dw DPMI_SET_DESCRIPTOR
        dd host_set_descriptor
        dw DPMI_ALLOCATE_SPECIFIC
        dd host_allocate_specific
        dw DPMI_DOS_RESIZE
        dd host_dos_resize
        dw DPMI_CALL_FAR
        dd host_call_far
        dw DPMI_CALL_IRET
        dd host_call_iret
        dw DPMI_ALLOCATE_CALLBACK
        dd host_allocate_callback
        dw DPMI_FREE_CALLBACK
        dd host_free_callback
        dw DPMI_STATE_SAVE
        dd host_state_save
        dw DPMI_RAW_SWITCH
        dd host_raw_switch
        dw DPMI_MARK_PAGEABLE
        dd host_ok                      ; nothing is paged, below 1 MB or above
        dw DPMI_RELOCK
        dd host_ok
        dw DPMI_PAGE_CANDIDATE
        dd host_ok
        dw DPMI_DISCARD_PAGES
        dd host_ok
        dw DPMI_MAP_PHYSICAL
        dd host_map_physical
        dw DPMI_UNMAP_PHYSICAL
        dd host_ok                      ; the identity: nothing to undo
        dw DPMI_DISABLE_VIRTUAL_IF
        dd host_disable_virtual_if
        dw DPMI_ENABLE_VIRTUAL_IF
        dd host_enable_virtual_if
        dw DPMI_GET_VIRTUAL_IF
        dd host_get_virtual_if
        dw DPMI_SET_WATCHPOINT
        dd host_set_watchpoint
        dw DPMI_CLEAR_WATCHPOINT
        dd host_clear_watchpoint
        dw DPMI_WATCHPOINT_STATE
        dd host_watchpoint_state
        dw DPMI_RESET_WATCHPOINT
        dd host_reset_watchpoint
host_int31_table_end:

host_ok:
        and byte [ebp + F_EFLAGS], ~FLAG_CARRY
        jmp host_return

; Carry set, AX = error code.
host_fail:
        mov [ebp + F_EAX], ax
        or byte [ebp + F_EFLAGS], FLAG_CARRY
        jmp host_return

host_invalid_selector:
        mov ax, DPMI_ERR_INVALID_SELECTOR
        jmp host_fail

host_invalid_value:
        mov ax, DPMI_ERR_INVALID_VALUE
        jmp host_fail

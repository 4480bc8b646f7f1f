; The host's data: its limits, what an LDT entry is used for, the GDT's
; selectors, the TSS fields it sets, the layout of the private block the
; client gives it, and the few variables in the code segment that the
; real-mode side reads through CS.  Only the variables take bytes.

HOST_LDT_ENTRIES        equ 256
HOST_SPECIFIC_ENTRIES   equ 16    ; the first LDT entries, kept for 000Dh alone
HOST_RING0_STACK_BYTES  equ 2048
HOST_RM_STACK_BYTES     equ 4096
; How the real-mode code is entered (priv.rm_how).
RM_INTERRUPT            equ 0     ; as INT rm_vector (0300h, reflection): host_real_call
RM_FAR_CALL             equ 1     ; to rm_call's CS:IP, returning with RETF (0301h):
                                  ; host_real_call_procedure
RM_IRET_CALL            equ 2     ; to rm_call's CS:IP, returning with IRET (0302h)
HOST_EXCEPTION_STACK_BYTES equ 4096
HOST_STUB_BYTES         equ 9     ; size of each per-vector entry stub
HOST_EXCEPTIONS         equ 16    ; vectors 0-0Fh: CPU exceptions (gate DPL 0)
HOST_MEMORY_BLOCKS      equ 64    ; blocks from 0501h
HOST_VCPI_MAP_TABLES    equ 2     ; under VCPI: 4 MB slots 0800h maps to themselves (vcpi.asm)
HOST_CLIENT_EXCEPTIONS  equ 20h   ; exceptions a client may have handlers for (0203h)
HOST_TSS_BYTES          equ 104
HOST_CPL                equ 3     ; privilege level of the client
HOST_CLIENT_DATA        equ DESC_PRESENT | (HOST_CPL << DESC_DPL_SHIFT) | DESC_SEGMENT | DESC_WRITABLE
HOST_CLIENT_CODE        equ DESC_PRESENT | (HOST_CPL << DESC_DPL_SHIFT) | DESC_SEGMENT | DESC_CODE | DESC_READABLE
HOST_RPL                equ HOST_CPL | SELECTOR_LDT
; A free LDT entry (priv.kind says which are free): a readable code
; segment of DPL 0, not present, base and limit 0.  A client's far jump or
; call to a free selector then takes #GP with it (DOSBox: #NP), which the
; host reports, where DOSBox stops the emulation at a descriptor of type 0;
; LAR, LSL and VERR at the client's level refuse it as they would a zero one.
HOST_FREE_ACCESS        equ DESC_SEGMENT | DESC_CODE | DESC_READABLE
HOST_FREE_HIGH          equ HOST_FREE_ACCESS << 8     ; its descriptor's upper dword
DESC_ACCESS_BYTE        equ 5                         ; the access byte's offset in it
HOST_REAL_MODE_LIMIT    equ 0FFFFh
HOST_IDT_LIMIT          equ INTERRUPT_VECTORS * DESC_BYTES - 1

; What an LDT entry is used for.
KIND_FREE               equ 0
KIND_CLIENT             equ 1     ; from 0000h or 000Ah, or made at the mode switch
KIND_DOS_FIRST          equ 2     ; first descriptor of a DOS block from 0100h
KIND_DOS_MORE           equ 3     ; a further descriptor of that block
KIND_CALLBACK           equ 5     ; a callback's real-mode stack (0303h)
KIND_SEGMENT            equ 6     ; a real-mode segment's (0002h), its segment in dos_segment

; The GDT.
SEL_CODE32              equ 08h   ; host code, 32-bit, base = host segment
SEL_DATA                equ 10h   ; private data block, 32-bit: host data and stack
SEL_CODE16              equ 18h   ; host code, 16-bit, for the way down to real mode
SEL_DATA16              equ 20h   ; private data, 64 KB limit, for the same
SEL_FLAT                equ 28h   ; base 0, limit 4 GB
SEL_LDT                 equ 30h
SEL_TSS                 equ 38h
SEL_BIOS_DATA           equ 40h   ; the client's level, data, base 400h, limit FFFFh:
                                  ; the BIOS data area, where every host puts it
SEL_EXCEPTION_STACK     equ 48h   ; the client's level, 32-bit data: the stack of its
                                  ; exception handlers (exception_handlers.asm)
SEL_DEFAULTS            equ 50h   ; the client's level, 32-bit code, base = host segment:
                                  ; the default interrupt handlers (pm_vectors.asm)
SEL_VCPI                equ 58h   ; the VCPI server's three descriptors (vcpi.asm)
HOST_GDT_ENTRIES        equ 14

; TSS fields.
TSS_ESP0                equ 4
TSS_SS0                 equ 8
TSS_IOMAP               equ 102

; The host's data, in the private block: offsets from its base, which is
; both the real-mode segment and the base of SEL_DATA.
struc priv
.gdt            resb HOST_GDT_ENTRIES * DESC_BYTES
.idt            resb INTERRUPT_VECTORS * DESC_BYTES
.ldt            resb HOST_LDT_ENTRIES * DESC_BYTES
.tss            resb HOST_TSS_BYTES
.kind           resb HOST_LDT_ENTRIES
.dos_count      resb HOST_LDT_ENTRIES  ; descriptors of the DOS block an entry starts
.dos_segment    resw HOST_LDT_ENTRIES  ; ... its segment; for KIND_SEGMENT too
.gdtr           resb 6
.pm_idtr        resb 6
.rm_idtr        resb 6
.host_seg       resw 1          ; real-mode segment of the host code
.trip:                          ; a trip to real mode, kept across an NMI:
.rm_target      resw 1          ; where host_to_real continues in real mode
.pm_esp         resd 1          ; ring-0 ESP kept across a trip to real mode
.rm_call        resb RMC_BYTES  ; registers of the real-mode interrupt to run
.rm_vector      resb 1
.rm_how         resb 1          ; RM_INTERRUPT, RM_FAR_CALL or RM_IRET_CALL
.trip_end:
.exit_status    resb 1
.terminating    resb 1
.a20_way        resb 1          ; how A20 was put on (a20.asm)
.fast_gate      resb 1          ; port 92h as the mode switch found it
.pic_masks      resb 2
.cr0_as_found   resd 1          ; for CR0.AM and CR0.NE at the end
.old_int23      resd 1
.old_int24      resd 1
.xms_entry      resd 1
.psp_seg        resw 1
.env_seg        resw 1          ; 0 when the environment was not converted
.client_flags   resw 1
.client_ip      resw 1
.client_cs      resw 1          ; selectors made at the mode switch
.client_ds      resw 1
.client_ss      resw 1
.client_es      resw 1
.client_sp      resw 1
.entry_regs     resd 8          ; the client's general registers at the switch
.pm_offset      resd INTERRUPT_VECTORS     ; the client's interrupt handlers (0205h)
.exc_offset     resd HOST_CLIENT_EXCEPTIONS ; the client's exception handlers (0203h)
.pm_selector    resw INTERRUPT_VECTORS     ; their selectors, 0: none, the host's
.exc_selector   resw HOST_CLIENT_EXCEPTIONS ; default; one table for 0001h's scan
.mem_base       resd HOST_MEMORY_BLOCKS ; the client's memory blocks (memory.asm)
.mem_bytes      resd HOST_MEMORY_BLOCKS ; ... as asked for; 0: a free entry
.mem_xms        resw HOST_MEMORY_BLOCKS ; ... their XMS handles
.own_start      resd 1                  ; without XMS: the memory above 1 MB the host
.own_end        resd 1                  ; hands out, from here to here
.xms_blocks     resb 1                  ; 1: the blocks are XMS's
.vcpi           resb 1                  ; 1: under a VCPI server (vcpi.asm)
.vcpi_block     resw 1                  ; ... the DOS block of the page tables
.vcpi_tables    resw 1                  ; ... the page directory's segment, then the tables
.vcpi_table_count resw 1                ; ... the client's tables
.vcpi_pages     resd 1                  ; ... the pages they map, from the server
.vcpi_maps      resb 1                  ; ... the spare tables 0800h has used
.vcpi_map_physical resd HOST_VCPI_MAP_TABLES ; ... where they are
.vcpi_entry     resd 1                  ; ... the server's entry, and SEL_VCPI
                resw 1
.vcpi_switch_at resd 1                  ; ... the linear address of:
.vcpi_switch    resb VCPI_SWITCH_CS + 2 ; ... DE0Ch's data for the way up
.rm_set         resb INTERRUPT_VECTORS / 8 ; a bit per real-mode vector 0201h changed
.rm_saved       resd INTERRUPT_VECTORS     ; what each held before (real_vectors.asm)
.cb_offset      resd DPMI_CALLBACKS ; the client's callback procedures (0303h)
.cb_struct_off  resd DPMI_CALLBACKS ; ... their real-mode call structures
.cb_selector    resw DPMI_CALLBACKS ; ... 0: a free callback
.cb_struct_sel  resw DPMI_CALLBACKS
.cb_stack_sel   resw DPMI_CALLBACKS ; ... the selector of the real-mode stack
.cb_index       resw 1              ; the callback just entered, on its way up
.cb_depth       resd 1              ; callbacks running, one inside another
.watch_dr7      resd 1              ; DR7 as the client's watchpoints set it (0B00h)
.message        resb 128
.align16        resb (16 - (($ - priv) & 15)) & 15 ; the stacks on a paragraph
.ring0_stack    resb HOST_RING0_STACK_BYTES
.ring0_top:
.rm_stack       resb HOST_RM_STACK_BYTES
.rm_top:
.exception_stack resb HOST_EXCEPTION_STACK_BYTES

endstruc

HOST_PRIVATE_PARAS      equ (priv_size + 15) >> PARAGRAPH_SHIFT
HOST_TRIP_BYTES         equ priv.trip_end - priv.trip
HOST_TRIP_STACK_BYTES   equ (HOST_TRIP_BYTES + 3) & ~3

; In the code segment, where the real-mode side finds them through CS: the
; INT 2Fh vector the host replaced, whether it is installed and serving a
; client, whether it stays installed after a client (resident.asm), how
; many clients it has taken, the processor type it reports, that client's
; private block, and for the loader's message why the mode switch refused,
; if it said.
host_old_2f             dd 0
host_installed          db 0
host_active             db 0
host_stays              db 0      ; 1: resident, serving one client after another
host_clients            dw 0
host_cpu                db 3      ; 3 = 386, 4 = 486, else the CPUID family
host_private_seg        dw 0      ; the private block of the active client
host_refusal            dw 0      ; why the mode switch refused: a message here, or 0

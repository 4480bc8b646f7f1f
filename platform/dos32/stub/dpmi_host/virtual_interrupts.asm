; INT 31h functions 0900h-0902h: the virtual interrupt state.  The client
; runs with IOPL 3, so its interrupt flag is the processor's: the state is
; IF in the EFLAGS the client called with, and the one it returns with.

FLAG_INTERRUPT_BIT      equ 9

        bits 32

; 0900h, 0901h, 0902h -> AL = 1 if interrupts were enabled, else 0 (AH kept).
host_disable_virtual_if:
        btr dword [ebp + F_EFLAGS], FLAG_INTERRUPT_BIT
        jmp host_virtual_if_was
host_enable_virtual_if:
        bts dword [ebp + F_EFLAGS], FLAG_INTERRUPT_BIT
        jmp host_virtual_if_was
host_get_virtual_if:
        bt dword [ebp + F_EFLAGS], FLAG_INTERRUPT_BIT
host_virtual_if_was:
        setc [ebp + F_EAX]
        jmp host_ok

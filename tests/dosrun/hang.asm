; Never exits: spins with interrupts enabled.
        cpu     8086
        org     100h
spin:   jmp     spin

; Triple-faults: an interrupt table of no entries, then INT 3 (the fault
; raising it, and the double fault after, find no entry either).
        cpu     386
        org     100h
        cli
        lidt    [no_entries]
        int3
no_entries      dw 0
                dd 0

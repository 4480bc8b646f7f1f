# gdb's detach (gdb_session.sh ... detach, dos32): the program runs on
# without gdb, and the protection fault it then makes is the host's to
# report and end, as without the stub: status 255, the output still in
# its buffer lost.
set confirm off
set var catch_protection_faults = 0
break compute
continue
set var wild_selector = 1
set var spinning = 0
set var spinning_in_dos = 0
detach

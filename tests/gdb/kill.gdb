# gdb's kill at a breakpoint (gdb_session.sh ... kill): the program ends
# there, with status 1, before it prints anything.
set confirm off
break add
continue
kill

# names_beside.c again (gdb_session.sh ... names_detach): after gdb's
# detach the divide error, no longer gdb's, ends in the named report.
set confirm off
break divide
continue
detach

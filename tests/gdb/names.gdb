# A session with the functions' names linked beside the stub
# (names_beside.c, gdb_session.sh ... names): gdb sees the divide error
# first, and `continue` passes it to the named report, which ends the
# program with status 255 (names.stderr).
set confirm off
break divide
continue
continue
continue

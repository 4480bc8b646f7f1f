/*
 * The gdb stub of a DOS program built with add_dos_program(... GDB_STUB):
 * gdb's remote protocol on COM1 (COM2 with GDBSTUB=COM2 in the
 * environment), 115,200 baud 8N1.  gdb_stub_wait() stops the program
 * there until gdb has connected (`target remote`) and lets it go; with
 * GDBSTUB set, the program waits so before main.  See docs/debugging.md.
 */
#ifndef DEBUG_GDB_STUB_GDB_STUB_H
#define DEBUG_GDB_STUB_GDB_STUB_H

#ifdef __cplusplus
extern "C" {
#endif

void gdb_stub_wait(void);

#ifdef __cplusplus
}
#endif

#endif

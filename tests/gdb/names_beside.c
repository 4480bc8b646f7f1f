/* The program of tests/gdb's sessions with the functions' names linked
 * beside the stub (SYMBOLS and GDB_STUB; names.gdb): a divide error that gdb
 * must see first and that, passed on, ends in the named report.  Built
 * twice: WAIT_IN_A_CONSTRUCTOR waits for gdb in a constructor of its own,
 * which runs before the start-up's hook of the faults (the stub holds
 * them first, as with GDBSTUB set); otherwise main waits, after it. */
#include <debug/gdb_stub/gdb_stub.h>
#include <stdio.h>

int divisor;

#if WAIT_IN_A_CONSTRUCTOR
__attribute__((constructor)) static void wait_first(void) { gdb_stub_wait(); }
#endif

__attribute__((noinline)) int divide(int a) { return a / divisor; }

int main(void)
{
#if !WAIT_IN_A_CONSTRUCTOR
    gdb_stub_wait();
#endif
    printf("quotient: %d\n", divide(84));
    return 0;
}

/* NOPORT: gdb_stub_wait on a PC without the serial port: one line on
 * standard error, and the program runs on. */
#include <debug/gdb_stub/gdb_stub.h>
#include <stdio.h>

int main(void)
{
    gdb_stub_wait();
    gdb_stub_wait();
    printf("ran on\n");
    return 0;
}

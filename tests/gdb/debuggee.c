/* The program tests/gdb's sessions debug (session.gdb): a call to step
 * into, a local and a global to print, a variable whose change gdb makes
 * shows (the spins that only Ctrl-C and `set var` end: one in the
 * program's own code, one that calls DOS all the time), a block on the
 * heap (in dos32 in extended memory, past the image), a divide error
 * passed to the program's own SIGFPE handler, and the exit status; in
 * dos32, when gdb asks for it (wild_selector), a selector past the
 * descriptor tables loaded into GS, which compiled code leaves alone: a
 * protection fault. */
#include <debug/gdb_stub/gdb_stub.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int spinning = 1;
volatile unsigned long spins;
int spinning_in_dos = 1;
volatile unsigned long dos_spins;
int divisor;
int total = 7;
int wild_selector;
int *on_the_heap;
int catch_protection_faults = 1;

static int add(int a, int b)
{
    int sum = a + b;
    return sum;
}

int compute(int n)
{
    int doubled = n * 2;
    int result = add(doubled, total);
    return result;
}

static void spin(void)
{
    while (spinning)
        spins++;
}

static void spin_in_dos(void)
{
    while (spinning_in_dos) {
        dos_spins++;
        (void)time(NULL);
    }
}

static int divide(int a) { return a / divisor; }

static void on_protection_fault(int sig)
{
    (void)sig;
    printf("caught SIGSEGV\n");
    exit(4);
}

static void on_divide_error(int sig)
{
    (void)sig;
    printf("caught SIGFPE\n");
    exit(3);
}

int main(void)
{
    /* Before the stub: gdb passes the divide error on to it. */
    signal(SIGFPE, on_divide_error);
    on_the_heap = malloc(4 * sizeof *on_the_heap);
    if (on_the_heap != NULL)
        on_the_heap[2] = 42;
    gdb_stub_wait();
    /* After the stub: gdb still sees the protection fault first.  (Not
     * when gdb says so: detach.gdb's fault is the host's.) */
    if (catch_protection_faults)
        signal(SIGSEGV, on_protection_fault);
    int result = compute(20);
    printf("compute: %d\n", result);
    spin();
    spin_in_dos();
    printf("spun\n");
    if (wild_selector)
        __asm__ volatile("movw $0xFFF8, %%ax\n\tmovw %%ax, %%gs" : : : "eax", "memory");
    printf("quotient: %d\n", divide(84));
    return 0;
}

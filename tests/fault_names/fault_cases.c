/* FNAMES16.COM, FNAMES32.EXE: one planted fault, named by the argument, in
 * a function of its own called from main, for the reports that name the
 * place and its callers (add_dos_program's SYMBOLS):
 *   null      a write through a null pointer, below it (dos32: past the
 *             data segment's limit, general protection)
 *   selector  a selector past the descriptor tables loaded (dos32: general
 *             protection, which DOSBox checks where it does not check limits)
 *   divide    a divide by zero
 *   invalid   an invalid opcode (UD2)
 *   member    the same in a C++ member function (fault_member.cpp)
 *   stack     a recursion without end; in dos16 each level calls the heap,
 *             which finds the stack run into it
 *   handler   a divide by zero whose SIGFPE handler returns, which then ends
 *             in the report as without one
 *   abort     abort
 *   assert    a failed assert
 * With a second argument, standard error goes to the end of that file, so
 * that one session's runs leave their reports together. */
/* The asserts stay in a Release build. */
#undef NDEBUG
#include <assert.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

volatile int zero;
int *volatile null_pointer;
void *volatile kept;

__attribute__((noinline)) void write_through_null(void) { null_pointer[-1] = 1; }

__attribute__((noinline)) void load_a_bad_selector(void)
{
#if PLATFORM_16BIT
    write_through_null();
#else
    __asm__ volatile("movw $0xFFF8, %%ax\n\tmovw %%ax, %%es" : : : "eax", "memory");
#endif
}

__attribute__((noinline)) int divide_by_zero(int dividend) { return dividend / zero; }

int run_a_member_function(int by);

static void return_from(int sig) { (void)sig; }

__attribute__((noinline)) int divide_after_a_handler(int dividend)
{
    signal(SIGFPE, return_from);
    return dividend / zero;
}

__attribute__((noinline)) void run_an_invalid_opcode(void) { __asm__ volatile("ud2"); }

__attribute__((noinline)) int recurse_for_ever(int depth)
{
    volatile char frame[200];
    frame[depth % sizeof frame] = (char)depth;
#if PLATFORM_16BIT
    kept = malloc(1);
#endif
    return recurse_for_ever(depth + 1) + frame[0];
}

__attribute__((noinline)) void give_up(void) { abort(); }

__attribute__((noinline)) void check_the_sum(int one) { assert(one + 1 == 1); }

static void error_to_file(const char *name)
{
    const int file = open(name, O_WRONLY | O_CREAT, 0666);
    if (file < 0 || lseek(file, 0, SEEK_END) < 0 || dup2(file, 2) < 0)
        printf("cannot send standard error to %s\n", name);
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    if (argc > 2)
        error_to_file(argv[2]);
    const char *what = argv[1];
    printf("case %s\n", what);
    fflush(stdout);
    if (strcmp(what, "null") == 0)
        write_through_null();
    else if (strcmp(what, "selector") == 0)
        load_a_bad_selector();
    else if (strcmp(what, "divide") == 0)
        printf("%d\n", divide_by_zero(argc));
    else if (strcmp(what, "handler") == 0)
        printf("%d\n", divide_after_a_handler(argc));
    else if (strcmp(what, "invalid") == 0)
        run_an_invalid_opcode();
    else if (strcmp(what, "member") == 0)
        printf("%d\n", run_a_member_function(argc));
    else if (strcmp(what, "stack") == 0)
        printf("%d\n", recurse_for_ever(0));
    else if (strcmp(what, "abort") == 0)
        give_up();
    else if (strcmp(what, "assert") == 0)
        check_the_sum(argc);
    printf("%s: no fault\n", what);
    return 1;
}

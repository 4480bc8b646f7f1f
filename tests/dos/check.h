// The checks of the test programs that run on the machine itself (DOSBox)
// and of the scene shared with the simulated PC: one line per check on
// standard output, "ok - NAME" when it holds and "not ok - NAME" when not,
// and a closing "# N failed".  Freestanding: it needs only the runtime's
// printf.
#ifndef TESTS_DOS_CHECK_H
#define TESTS_DOS_CHECK_H

#include <stdio.h>

// How many checks have failed so far.
inline int check_failures;

// Prints the check's line and returns whether it held.
inline bool check(bool holds, const char *name)
{
    printf("%s - %s\n", holds ? "ok" : "not ok", name);
    if (!holds)
        check_failures++;
    return holds;
}

// Prints "# N failed" and returns N, the program's exit status.
inline int checks_done()
{
    printf("# %d failed\n", check_failures);
    return check_failures;
}

#endif

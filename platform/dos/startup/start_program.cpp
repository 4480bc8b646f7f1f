// start_program, where both start-ups go once the machine is checked and
// the float unit chosen: argc and argv, the static constructors, main,
// exit with main's status.
//
// argc and argv are dos_argc and dos_argv, which dos_arguments
// (arguments.cpp, a static constructor) sets when the program links it
// (add_dos_program's ARGUMENTS); otherwise argc is 0 and argv holds only
// the null pointer, as ISO C allows.  main's third argument is
// `environ` when the program uses the environment (getenv or environ), and
// a null pointer otherwise.
#include "arguments.h"
#include "static_constructors.h"

#include <stdlib.h>

extern "C" {
// main, declared here with the three arguments it is given: C's calling
// convention lets a main that takes fewer ignore the rest.
int program_main(int argc, char **argv, char **envp) __asm__("main");
// The environment's copy (libc/stdlib/environ.cpp), when linked.
extern char **environ __attribute__((weak));
}

namespace {

char *no_arguments[1];

}  // namespace

extern "C" {

int dos_argc;
char **dos_argv = no_arguments;

[[noreturn]] void start_program(void)
{
    run_static_constructors();
    exit(program_main(dos_argc, dos_argv, &environ != nullptr ? environ : nullptr));
}
}

// KEYEXIT: exit() from a nested call with the keyboard installed
// (KEYEXIT.COM, KEYEXIT.EXE).  The exit handlers remove it: the session
// checks the status (4) and that the vectors are as they were.  main's
// return goes the same way (the start-ups call exit with its status).
#include <gfx/gfx.h>
#include <stdlib.h>

namespace {

[[noreturn]] __attribute__((noinline)) void leave(int status) { exit(status); }

}  // namespace

int main()
{
    if (keyboard_install() != 0)
        return 1;
    leave(4);
}

// exit() (declared in <stdlib.h>): the one way out of the
// program, for main's return too.  The exit handlers run first, so that
// what they print is flushed with the rest; then the open file streams are
// flushed and closed (when the program has any: the reference is weak, so
// a program that opens no file links none of the stream code), standard
// output flushed, and DOS is told the status's low 8 bits (the errorlevel).
#include "exit_handlers.h"
#include "os_calls.h"
#include "stdout.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" void streams_close_all(void) __attribute__((weak));

extern "C" void exit(int status) noexcept
{
    run_exit_handlers();
    if (streams_close_all)
        streams_close_all();
    stdout_flush();
    dos_exit(static_cast<uint8_t>(status));
}

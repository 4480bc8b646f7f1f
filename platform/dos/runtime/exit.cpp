// exit() (declared in <platform/runtime.h>): the one way out of the
// program, for main's return too.  The exit handlers run first, so that
// what they print is flushed with the rest; then DOS is told the status's
// low 8 bits (the errorlevel).
#include "exit_handlers.h"
#include "os_calls.h"
#include "stdout.h"

#include <platform/runtime.h>
#include <stdint.h>

extern "C" void exit(int status) noexcept
{
    run_exit_handlers();
    stdout_flush();
    dos_exit(static_cast<uint8_t>(status));
}

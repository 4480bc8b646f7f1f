// exit(): the one way out of the program, for main's return too.
#include "exit.h"

#include "os_calls.h"
#include "stdout.h"

#include <stdint.h>

extern "C" void exit(int status)
{
    stdout_flush();
    dos_exit(static_cast<uint8_t>(status));
}

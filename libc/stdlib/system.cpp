// system(): the command given to the command processor, %COMSPEC% /C
// command, through EXEC (dos_exec); the result is the processor's exit
// status.  What standard output holds is written first, so that the
// command's output follows it.
#include "os_calls.h"
#include "stdout.h"
#include "stream.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <stdlib.h>

namespace {

constexpr char run_and_return[] = " /C ";

// The processor's name, or a null pointer (errno ENOENT) when COMSPEC is
// not set.
const char *command_processor()
{
    const char *name = getenv("COMSPEC");
    if (name == nullptr || *name == 0) {
        errno = ENOENT;
        return nullptr;
    }
    return name;
}

}  // namespace

extern "C" int system(const char *command) _LIBC_NOTHROW
{
    const char *processor = command_processor();
    if (command == nullptr) {
        if (processor == nullptr)
            return 0;
        const int32_t handle = dos_open(processor, DOS_OPEN_READ);
        if (handle < 0)
            return 0;
        dos_close(uint16_t(handle));
        return 1;
    }
    if (processor == nullptr)
        return -1;
    char tail[DOS_TAIL_CHARACTERS + 1];
    size_t length = 0;
    const char *const parts[] = {run_and_return, command};
    for (const char *part : parts)
        for (; *part != 0; part++) {
            if (length == DOS_TAIL_CHARACTERS) {
                errno = E2BIG;
                return -1;
            }
            tail[length++] = *part;
        }
    tail[length] = 0;
    stdout_flush();
    const int32_t status = dos_exec(processor, tail);
    if (status < 0) {
        errno = errno_from_dos(status);
        return -1;
    }
    return status;
}

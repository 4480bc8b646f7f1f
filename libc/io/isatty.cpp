// isatty: whether DOS's device information (INT 21h 4400h) names the
// console, its standard input or output device.  NUL, a printer, a file
// are not a terminal.
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <unistd.h>

extern "C" {

int isatty(int fd) noexcept
{
    if (handle_entry(fd) == nullptr)
        return 0;
    const int32_t information = dos_device_info(uint16_t(fd));
    if (information < 0) {
        io_fail(information);
        return 0;
    }
    if ((information & DOS_DEVICE_IS_DEVICE) &&
        (information & (DOS_DEVICE_IS_CONSOLE_INPUT | DOS_DEVICE_IS_CONSOLE_OUTPUT)))
        return 1;
    errno = ENOTTY;
    return 0;
}
}

// tmpnam's and tmpfile's names.  A name is free when DOS finds no file by
// it; any other answer (a directory of that name, a drive error) passes it
// over, so a name handed out can be created.
#include "temporary_names.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

uint16_t next_number;

}  // namespace

void temporary_name(char name[L_tmpnam], uint16_t number)
{
    const char pattern[L_tmpnam] = "TMP00000.TMP";
    for (unsigned i = 0; i < L_tmpnam; i++)
        name[i] = pattern[i];
    for (unsigned digit = 7; digit >= 3; digit--) {
        name[digit] = char('0' + number % 10);
        number = uint16_t(number / 10);
    }
}

bool unused_temporary_name(char name[L_tmpnam], uint16_t *number)
{
    for (uint32_t tries = 0; tries < TMP_MAX; tries++) {
        const uint16_t candidate = next_number;
        next_number = uint16_t(candidate + 1 == TMP_MAX ? 0 : candidate + 1);
        temporary_name(name, candidate);
        const int32_t handle = dos_open(name, DOS_OPEN_READ);
        if (handle == -DOS_ERR_FILE_NOT_FOUND) {
            *number = candidate;
            return true;
        }
        if (handle >= 0)
            dos_close(uint16_t(handle));
    }
    errno = EEXIST;
    return false;
}

// _Exit, quick_exit and at_quick_exit.  _Exit is DOS's end and nothing
// else; quick_exit runs its own table of functions, apart from atexit's,
// the last registered first, then _Exit.
#include "os_calls.h"

#include <stdint.h>
#include <stdlib.h>

namespace {

constexpr int quick_exit_entries = 32;
void (*quick_exit_functions[quick_exit_entries])(void);
int quick_exit_count;

}  // namespace

extern "C" {

void _Exit(int status) noexcept { dos_exit(static_cast<uint8_t>(status)); }

int at_quick_exit(void (*function)(void)) noexcept
{
    if (quick_exit_count == quick_exit_entries)
        return -1;
    quick_exit_functions[quick_exit_count++] = function;
    return 0;
}

void quick_exit(int status) noexcept
{
    // Functions registered while these run are run too.
    while (quick_exit_count > 0)
        quick_exit_functions[--quick_exit_count]();
    _Exit(status);
}
}

// environ: the program's copy of the DOS environment block, made before
// any other static constructor runs (priority 101, the first a program may
// use), so that getenv works in constructors too.  The block lies outside
// the program's memory in both builds; the copy is one heap block: the
// strings as they are, then the null-ended array of pointers to them.  A
// program that never names environ or getenv links none of this.
#include "fatal_report.h"
#include "os_calls.h"

#include <stdint.h>
#include <stdlib.h>

extern "C" {
char **environ;
}

namespace {

// DOS keeps an environment within 32 KB.
constexpr uint32_t environment_max_bytes = 0x8000;

// The bytes of the block's strings, their zeros included, and their count.
uint32_t strings_bytes(uint32_t *count)
{
    uint32_t at = 0;
    *count = 0;
    while (at < environment_max_bytes && dos_environment_byte(uint16_t(at)) != 0) {
        while (at < environment_max_bytes && dos_environment_byte(uint16_t(at)) != 0)
            at++;
        at++;
        ++*count;
    }
    return at;
}

__attribute__((constructor(101))) void copy_environment()
{
    uint32_t count;
    const uint32_t bytes = strings_bytes(&count);
    const uint32_t array_at = (bytes + sizeof(char *) - 1) & ~uint32_t(sizeof(char *) - 1);
    char *copy = static_cast<char *>(malloc(array_at + (count + 1) * sizeof(char *)));
    if (copy == nullptr)
        fatal_report(": not enough memory for the environment\r\n", EXIT_FAILURE);
    char **list = reinterpret_cast<char **>(copy + array_at);
    uint32_t string = 0;
    for (uint32_t at = 0; at < bytes; at++) {
        copy[at] = char(dos_environment_byte(uint16_t(at)));
        if (at == 0 || copy[at - 1] == 0)
            list[string++] = copy + at;
    }
    // A block cut short at 32 KB: its last string ends here.
    if (bytes > 0)
        copy[bytes - 1] = 0;
    list[count] = nullptr;
    environ = list;
}

}  // namespace

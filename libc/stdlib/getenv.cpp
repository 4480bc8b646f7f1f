// getenv over environ (environ.cpp's copy, or whatever list the program
// has put there since).
#include "environment_lookup.h"

#include <stdlib.h>

extern "C" char **environ;  // <stdlib.h> declares it only outside strict ISO C

extern "C" char *getenv(const char *name) _LIBC_NOTHROW
{
    if (environ == nullptr || *name == 0)
        return nullptr;
    for (const char *c = name; *c != 0; c++)
        if (*c == '=')
            return nullptr;  // names no variable
    for (char **entry = environ; *entry != nullptr; entry++) {
        const char *string = *entry;
        const uint32_t value =
            environment_value_offset(name, 0, [string](uint32_t i) { return uint8_t(string[i]); });
        if (value != 0)
            return *entry + value;
    }
    return nullptr;
}

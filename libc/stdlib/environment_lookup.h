// The one lookup of a variable in the environment, over the DOS block
// (dos_environment_has, before the copy exists) and over the copy
// (getenv): whether the "NAME=value" string at `at` of the bytes `byte_at`
// gives is `name`'s, and where its value starts.
#ifndef DOS_RUNTIME_ENVIRONMENT_LOOKUP_H
#define DOS_RUNTIME_ENVIRONMENT_LOOKUP_H

#include <stdint.h>

// The offset of the value from `at`, or 0 when the string is not `name`'s.
// Names are compared as they are: DOS's SET stores them in capitals.
// `name` is not empty and holds no '=' (getenv checks).
template <class ByteAt> uint32_t environment_value_offset(const char *name, uint32_t at, ByteAt byte_at)
{
    uint32_t i = 0;
    while (name[i] != 0 && byte_at(at + i) == uint8_t(name[i]))
        i++;
    if (name[i] != 0 || byte_at(at + i) != '=')
        return 0;
    return i + 1;
}

#endif

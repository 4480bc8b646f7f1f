// fopen's mode strings: "r", "w" or "a", then at most one "b" and one "+"
// in either order.  Anything else (C leaves it to the library) is refused,
// so a typing slip is an error rather than a guess.
#include "stream.h"

uint8_t parse_file_mode(const char *mode)
{
    if (mode == nullptr)
        return 0;
    uint8_t flags;
    switch (mode[0]) {
    case 'r': flags = MODE_READ; break;
    case 'w': flags = MODE_WRITE | MODE_CREATE; break;
    case 'a': flags = MODE_WRITE | MODE_APPEND | MODE_OPEN_OR_CREATE; break;
    default: return 0;
    }
    bool binary = false, update = false;
    for (const char *c = mode + 1; *c != '\0'; c++) {
        if (*c == 'b' && !binary)
            binary = true;
        else if (*c == '+' && !update)
            update = true;
        else
            return 0;
    }
    if (update)
        flags |= MODE_READ | MODE_WRITE;
    if (!binary)
        flags |= MODE_TEXT;
    return flags;
}

// perror: "s: message" on stderr, glibc's words for errno (strerror).
#include "stream.h"

#include <errno.h>
#include <string.h>

extern "C" void perror(const char *s)
{
    const char *message = strerror(errno);  // before a write can change errno
    if (s != nullptr && s[0] != '\0') {
        fputs(s, stderr);
        fputs(": ", stderr);
    }
    fputs(message, stderr);
    fputs("\n", stderr);
}

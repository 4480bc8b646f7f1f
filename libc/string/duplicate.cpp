// strdup and strndup: copies on the heap.  malloc leaves errno alone, so a
// full heap is reported here, as POSIX asks.
#include <errno.h>
#include <stdlib.h>
#include <string.h>

namespace {

char *copy_of(const char *text, size_t length)
{
    char *copy = static_cast<char *>(malloc(length + 1));
    if (copy == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace

extern "C" {

char *strdup(const char *text) noexcept { return copy_of(text, strlen(text)); }

char *strndup(const char *text, size_t count) noexcept { return copy_of(text, strnlen(text, count)); }
}

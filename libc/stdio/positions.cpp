// fgetpos, fsetpos and rewind over ftell and fseek: an fpos_t is the
// position ftell gives, in the file's bytes.
#include "stream.h"

#include <errno.h>

extern "C" {

int fgetpos(FILE *stream, fpos_t *position)
{
    if (position == nullptr) {
        errno = EINVAL;
        return -1;
    }
    const long offset = ftell(stream);
    if (offset < 0)
        return -1;
    position->_offset = offset;
    return 0;
}

int fsetpos(FILE *stream, const fpos_t *position)
{
    if (position == nullptr) {
        errno = EINVAL;
        return -1;
    }
    return fseek(stream, position->_offset, SEEK_SET) == 0 ? 0 : -1;
}

void rewind(FILE *stream)
{
    if (fseek(stream, 0, SEEK_SET) == 0)
        stream->failed = false;
}
}

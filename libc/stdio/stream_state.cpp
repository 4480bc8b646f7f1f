// A stream's indicators (feof, ferror, clearerr) and the checks and error
// reports the other stream functions share.
#include "stream.h"

#include <errno.h>

int stream_fail(FILE *stream, int32_t dos_result)
{
    errno = errno_from_dos(dos_result);
    stream->failed = true;
    return EOF;
}

bool stream_usable(FILE *stream, stream_direction direction)
{
    const bool open = stream != nullptr && stream->kind != STREAM_CLOSED;
    const uint8_t needed = direction == READING ? MODE_READ : direction == WRITING ? MODE_WRITE : 0;
    if (open && (stream->mode & needed) == needed) {
        stream->used = true;
        return true;
    }
    errno = EBADF;
    if (open)
        stream->failed = true;
    return false;
}

extern "C" {

int feof(FILE *stream) { return stream->at_end; }
int ferror(FILE *stream) { return stream->failed; }

void clearerr(FILE *stream)
{
    stream->at_end = false;
    stream->failed = false;
}
}

// setvbuf and setbuf: a stream's buffering, chosen before anything else is
// done with it (C leaves a later call undefined; here it is refused, as a
// stream's bytes may already wait in the old buffer).
#include "stream.h"

#include "stdout.h"

#include <errno.h>
#include <stdlib.h>

namespace {

// The most of a program's buffer a stream uses: what one DOS call takes.
constexpr size_t largest_buffer = STREAM_DOS_CALL_BYTES;

void give_back_buffer(FILE *stream)
{
    if (stream->owns_buffer)
        free(stream->buffer);
    stream->buffer = nullptr;
    stream->owns_buffer = false;
}

}  // namespace

extern "C" {

int setvbuf(FILE *stream, char *buffer, int mode, size_t size)
{
    if (stream == nullptr || stream->kind == STREAM_CLOSED) {
        errno = EBADF;
        return -1;
    }
    const bool too_late = stream->used || (stream == stdout && stdout_holds_output());
    if ((mode != _IOFBF && mode != _IOLBF && mode != _IONBF) || (mode != _IONBF && buffer && size < 2) ||
        too_late) {
        errno = EINVAL;
        return -1;
    }
    if (!standard_stream_as_file(stream))
        return -1;
    stream->buffering = uint8_t(mode);
    if (mode == _IONBF) {
        give_back_buffer(stream);
        return stream_take_buffer(stream) ? 0 : -1;
    }
    if (buffer != nullptr) {
        give_back_buffer(stream);
        stream->buffer = buffer;
        stream->capacity = uint16_t(size < largest_buffer ? size : largest_buffer);
        return 0;
    }
    if (stream->owns_buffer)
        return 0;
    give_back_buffer(stream);
    return stream_take_buffer(stream) ? 0 : -1;
}

void setbuf(FILE *stream, char *buffer) { setvbuf(stream, buffer, buffer ? _IOFBF : _IONBF, BUFSIZ); }
}

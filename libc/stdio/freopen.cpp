// freopen: the same FILE on another file, or with NULL for the name on its
// own file in another mode (text or binary, within the directions it was
// opened for: DOS cannot widen a handle's access).  The stream is closed
// first, whatever follows, and a failure leaves it closed, as C says.
#include "stream.h"

#include <errno.h>
#include <stdlib.h>

namespace {

constexpr uint8_t directions = MODE_READ | MODE_WRITE;

FILE *change_mode(FILE *stream, uint8_t flags)
{
    if (stream->kind == STREAM_CLOSED) {
        errno = EBADF;
        return nullptr;
    }
    if (flags == 0 || (flags & directions & ~stream->mode) != 0) {
        errno = flags == 0 ? EINVAL : EBADF;
        stream_close(stream);
        return nullptr;
    }
    standard_stream_as_file(stream);
    if (stream->direction == READING)
        stream_drop_reads(stream);
    else
        stream_flush_writes(stream);
    // What DOS was told about the console stays; nothing is made or cut.
    const uint8_t kept = stream->mode & (MODE_ASK_DEVICE | MODE_CONSOLE);
    stream->mode = uint8_t((flags & ~(MODE_CREATE | MODE_OPEN_OR_CREATE)) | kept);
    stream->direction = IDLE;
    stream->at_end = stream->failed = stream->has_pushed = false;
    if (stream == stdout)
        printf_follows_stdout();
    return stream;
}

}  // namespace

extern "C" FILE *freopen(const char *path, const char *mode, FILE *stream)
{
    if (stream == nullptr) {
        errno = EBADF;
        return nullptr;
    }
    const uint8_t flags = parse_file_mode(mode);
    if (path == nullptr)
        return change_mode(stream, flags);
    if (stream->kind != STREAM_CLOSED)
        stream_close(stream);  // its failure is ignored, as C says
    if (flags == 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (stream_open(stream, path, flags) == nullptr)
        return nullptr;
    if (stream == stderr) {  // still unbuffered, on its new file too
        free(stream->buffer);
        stream->owns_buffer = false;
        stream->buffering = _IONBF;
        stream_take_buffer(stream);
    }
    if (stream == stdout)
        printf_follows_stdout();
    return stream;
}

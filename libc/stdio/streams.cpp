// The table of file streams: fopen, fclose, fflush, and the closing of every
// stream that exit() does (streams_close_all).
#include "stream.h"

#include "dos_name.h"
#include "os_calls.h"
#include "stdout.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <stdlib.h>

namespace {

FILE streams[FOPEN_MAX];

FILE *free_stream()
{
    for (FILE &s : streams)
        if (s.kind == STREAM_CLOSED)
            return &s;
    return nullptr;
}

uint8_t dos_access(uint8_t mode)
{
    if ((mode & MODE_READ) && (mode & MODE_WRITE))
        return DOS_OPEN_READ_WRITE;
    return (mode & MODE_WRITE) ? DOS_OPEN_WRITE : DOS_OPEN_READ;
}

int32_t open_handle(const char *path, uint8_t mode)
{
    if (mode & MODE_CREATE)
        return dos_create(path);
    const int32_t handle = dos_open(path, dos_access(mode));
    if (handle == -DOS_ERR_FILE_NOT_FOUND && (mode & MODE_OPEN_OR_CREATE))
        return dos_create(path);
    return handle;
}

}  // namespace

extern "C" {

FILE *fopen(const char *path, const char *mode)
{
    const uint8_t flags = parse_file_mode(mode);
    if (flags == 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (!dos_name_usable(path))
        return nullptr;
    FILE *stream = free_stream();
    if (stream == nullptr) {
        errno = EMFILE;
        return nullptr;
    }
    char *buffer = static_cast<char *>(malloc(STREAM_BUFFER_BYTES));
    if (buffer == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    const int32_t handle = open_handle(path, flags);
    if (handle < 0) {
        free(buffer);
        errno = errno_from_dos(handle);
        return nullptr;
    }
    uint32_t position = 0;
    if (flags & MODE_APPEND) {
        const int32_t moved = dos_seek(uint16_t(handle), 0, DOS_SEEK_END, &position);
        if (moved < 0) {
            dos_close(uint16_t(handle));
            free(buffer);
            errno = errno_from_dos(moved);
            return nullptr;
        }
    }
    *stream = {};
    stream->kind = STREAM_FILE;
    stream->mode = flags;
    stream->handle = uint16_t(handle);
    stream->dos_position = position;
    stream->buffer = buffer;
    return stream;
}

int fflush(FILE *stream)
{
    if (stream == nullptr) {
        int result = fflush(stdout);
        for (FILE &s : streams)
            if (s.kind != STREAM_CLOSED && fflush(&s) != 0)
                result = EOF;
        return result;
    }
    if (!stream_usable(stream, IDLE))
        return EOF;
    if (stream->direction == READING)
        return stream_drop_reads(stream);
    return stream_flush_writes(stream);
}

// stdout and stderr are flushed and stay open: DOS handles 1 and 2 belong
// to the program's caller, and exit() still writes to them.
int fclose(FILE *stream)
{
    if (!stream_usable(stream, IDLE))
        return EOF;
    int result = stream_flush_writes(stream);
    if (stream->kind != STREAM_FILE)
        return result;
    const int32_t closed = dos_close(stream->handle);
    if (closed < 0) {
        errno = errno_from_dos(closed);
        result = EOF;
    }
    free(stream->buffer);
    *stream = {};
    return result;
}

// Called by exit() after the exit handlers: nothing written is lost.
void streams_close_all(void)
{
    for (FILE &s : streams)
        if (s.kind != STREAM_CLOSED)
            fclose(&s);
}
}

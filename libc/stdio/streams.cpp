// The table of file streams: fopen, fdopen, fclose, fflush, the opening and closing
// freopen and tmpfile share, and the closing of every stream that exit()
// does (streams_close_all).
#include "stream.h"

#include "../io/dosbox_guards.h"
#include "dos_name.h"
#include "os_calls.h"
#include "stdout.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <stdlib.h>

// stdin is closed at exit when the program has it (a weak reference: a
// program that never names stdin does not link it).
extern "C" FILE dos_stdin_stream __attribute__((weak));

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

bool is_standard_handle(uint16_t handle) { return handle <= DOS_STDERR; }

// printf once stdout is closed.
int printf_refused(const char *, va_list)
{
    errno = EBADF;
    return -1;
}

}  // namespace

bool stream_take_buffer(FILE *stream)
{
    if (stream->buffering == _IONBF) {
        stream->buffer = stream->one_byte;
        stream->capacity = 1;
        return true;
    }
    stream->buffer = static_cast<char *>(malloc(STREAM_BUFFER_BYTES));
    if (stream->buffer == nullptr) {
        errno = ENOMEM;
        return false;
    }
    stream->owns_buffer = true;
    stream->capacity = STREAM_BUFFER_BYTES;
    return true;
}

FILE *stream_open(FILE *stream, const char *path, uint8_t flags)
{
    if (!dos_name_usable(path))
        return nullptr;
    *stream = {};
    if (!stream_take_buffer(stream))
        return nullptr;
    const int32_t handle = open_handle(path, flags);
    uint32_t position = 0;
    int32_t failure = handle < 0 ? handle : 0;
    if (failure == 0 && (flags & MODE_APPEND)) {
        failure = dos_seek(uint16_t(handle), 0, DOS_SEEK_END, &position);
        if (failure < 0)
            dos_close(uint16_t(handle));
    }
    if (failure < 0) {
        free(stream->buffer);
        *stream = {};
        errno = errno_from_dos(failure);
        return nullptr;
    }
    stream->kind = STREAM_FILE;
    stream->mode = flags;
    stream->buffering = _IOFBF;
    stream->handle = uint16_t(handle);
    stream->dos_position = position;
    stream->drive = name_drive(path);
    return stream;
}

int stream_close(FILE *stream)
{
    int result = stream_flush_writes(stream);
    if (stream == stdout)
        printf_target = printf_refused;
    if (stream->kind == STREAM_FILE && !is_standard_handle(stream->handle)) {
        const int32_t closed = dos_close(stream->handle);
        if (closed < 0) {
            errno = errno_from_dos(closed);
            result = EOF;
        }
    }
    if (stream->temporary != 0 && temporary_file_closed)
        temporary_file_closed(stream);
    if (stream->owns_buffer)
        free(stream->buffer);
    *stream = {};
    return result;
}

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
    return stream_open(stream, path, flags);
}

// The stream starts at the descriptor's position; its mode is taken as
// given (DOS does not tell a handle's access), but "w" cuts no file and "a"
// makes none, the descriptor's file being there already.
FILE *fdopen(int fd, const char *mode)
{
    const uint8_t flags = parse_file_mode(mode);
    if (flags == 0) {
        errno = EINVAL;
        return nullptr;
    }
    uint32_t position = 0;
    const int32_t asked = fd < 0 || fd > 0xFFFF ? -DOS_ERR_INVALID_HANDLE
                                                : dos_seek(uint16_t(fd), 0, DOS_SEEK_CURRENT, &position);
    if (asked < 0) {
        errno = errno_from_dos(asked);
        return nullptr;
    }
    FILE *stream = free_stream();
    if (stream == nullptr) {
        errno = EMFILE;
        return nullptr;
    }
    *stream = {};
    if (!stream_take_buffer(stream))
        return nullptr;
    stream->kind = STREAM_FILE;
    stream->mode = uint8_t(flags & ~(MODE_CREATE | MODE_OPEN_OR_CREATE));
    stream->buffering = _IOFBF;
    stream->handle = uint16_t(fd);
    stream->dos_position = position;
    return stream;
}

int fflush(FILE *stream)
{
    if (stream == nullptr) {
        int result = 0;
        FILE *const standard[] = {stdout, stderr};
        for (FILE *s : standard)
            if (s->kind != STREAM_CLOSED && fflush(s) != 0)
                result = EOF;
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

int fclose(FILE *stream)
{
    if (!stream_usable(stream, IDLE))
        return EOF;
    return stream_close(stream);
}

// Called by exit() after the exit handlers: nothing written is lost, and
// tmpfile's files go.
void streams_close_all(void)
{
    for (FILE &s : streams)
        if (s.kind != STREAM_CLOSED)
            stream_close(&s);
    // stdout and stderr as they started stay open for exit()'s flush.
    FILE *const standard[] = {&dos_stdin_stream, stdout, stderr};
    for (FILE *s : standard)
        if (s != nullptr && s->kind == STREAM_FILE)
            stream_close(s);
}
}

// Writing: fwrite and fputs, through a file stream's buffer (DOS text for a
// text stream; a line buffered one written at each "\n") or, for a binary
// write of a buffer's size or more, straight to DOS; standard output's
// buffer; stderr's handle, and an unbuffered stream's, at once.  A write DOS
// takes short means a full disk: ENOSPC and the error indicator, as is a
// file stream's first write to a file of 0 bytes on a disk without a free
// cluster, which is not made (dosbox_guards.h).
#include "stream.h"

#include "../io/dosbox_guards.h"

#include "dos_text_piece.h"

#include "os_calls.h"
#include "stdout.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <string.h>

namespace {

// An unbuffered text stream's translation, a piece at a time.
constexpr unsigned unbuffered_piece_bytes = 128;

// An append stream writes at the end of the file, wherever it was.
bool position_for_write(FILE *stream)
{
    if (!(stream->mode & MODE_APPEND))
        return true;
    uint32_t position;
    const int32_t moved = dos_seek(stream->handle, 0, DOS_SEEK_END, &position);
    if (moved < 0) {
        stream_fail(stream, moved);
        return false;
    }
    stream->dos_position = position;
    return true;
}

bool start_writing(FILE *stream)
{
    if (stream->direction == READING && stream_drop_reads(stream) != 0)
        return false;
    if (stream->buffer == nullptr && !stream_take_buffer(stream)) {
        stream->failed = true;
        return false;
    }
    // An append stream's position is the end as soon as it writes (ftell
    // counts from dos_position); the flush seeks there again.
    if (stream->direction != WRITING && !position_for_write(stream))
        return false;
    stream->direction = WRITING;
    return true;
}

// stderr, and a file stream set unbuffered: every byte to DOS before the
// call returns.
uint32_t put_unbuffered(FILE *stream, const char *bytes, uint32_t length)
{
    if (!(stream->mode & MODE_TEXT))
        return uint32_t(stream_dos_write(stream, bytes, length));
    char piece[unbuffered_piece_bytes];
    uint32_t taken = 0;
    while (taken < length) {
        uint32_t filled;
        const uint32_t from = dos_text_piece(bytes, taken, length, piece, unbuffered_piece_bytes, filled);
        if (stream_dos_write(stream, piece, filled) != int32_t(filled))
            return taken;
        taken = from;
    }
    return taken;
}

uint32_t put_file(FILE *stream, const char *bytes, uint32_t length)
{
    if (!start_writing(stream))
        return 0;
    if (stream->buffering == _IONBF)
        return position_for_write(stream) ? put_unbuffered(stream, bytes, length) : 0;
    const bool text = stream->mode & MODE_TEXT;
    if (!text && length >= stream->capacity) {
        if (stream_flush_writes(stream) != 0 || !position_for_write(stream))
            return 0;
        stream->direction = WRITING;
        return stream_dos_write(stream, bytes, length);
    }
    for (uint32_t i = 0; i < length; i++) {
        const unsigned needed = text && bytes[i] == '\n' ? 2 : 1;
        if (stream->end + needed > stream->capacity) {
            if (stream_flush_writes(stream) != 0)
                return i;
            stream->direction = WRITING;
        }
        if (needed == 2)
            stream->buffer[stream->end++] = '\r';
        stream->buffer[stream->end++] = bytes[i];
        if (bytes[i] == '\n' && stream->buffering == _IOLBF) {
            if (stream_flush_writes(stream) != 0)
                return i;
            stream->direction = WRITING;
        }
    }
    return length;
}

}  // namespace

int32_t stream_dos_write(FILE *stream, const char *bytes, uint32_t length)
{
    if (stream->kind == STREAM_FILE && !(stream->checks & CHECK_ROOM_FOUND) && length > 0) {
        if (first_write_finds_no_cluster(stream->handle, stream->drive)) {
            errno = ENOSPC;
            stream->failed = true;
            return 0;
        }
        stream->checks |= CHECK_ROOM_FOUND;
    }
    uint32_t done = 0;
    while (done < length) {
        const uint16_t part =
            uint16_t(length - done < STREAM_DOS_CALL_BYTES ? length - done : STREAM_DOS_CALL_BYTES);
        const int32_t written = dos_file_write(stream->handle, bytes + done, part);
        if (written < 0) {
            stream_fail(stream, written);
            return int32_t(done);
        }
        done += uint32_t(written);
        stream->dos_position += uint32_t(written);
        if (written < part) {
            errno = ENOSPC;
            stream->failed = true;
            return int32_t(done);
        }
    }
    return int32_t(done);
}

int stream_flush_writes(FILE *stream)
{
    if (stream->kind == STREAM_STDOUT) {
        if (stdout_flush() == 0)
            return 0;
        errno = EIO;
        stream->failed = true;
        return EOF;
    }
    if (stream->kind != STREAM_FILE || stream->direction != WRITING)
        return 0;
    const uint16_t pending = stream->end;
    stream->end = 0;
    stream->direction = IDLE;
    if (pending == 0)
        return 0;
    if (!position_for_write(stream))
        return EOF;
    return stream_dos_write(stream, stream->buffer, pending) == pending ? 0 : EOF;
}

uint32_t stream_put(FILE *stream, const char *bytes, uint32_t length)
{
    switch (stream->kind) {
    case STREAM_STDOUT:
        if (stdout_write(bytes, length) == 0)
            return length;
        errno = EIO;
        stream->failed = true;
        return 0;
    case STREAM_STDERR: return put_unbuffered(stream, bytes, length);
    default: return put_file(stream, bytes, length);
    }
}

extern "C" {

size_t fwrite(const void *buffer, size_t size, size_t count, FILE *stream)
{
    if (size == 0 || count == 0)
        return 0;
    if (!stream_usable(stream, WRITING))
        return 0;
    if (count > SIZE_MAX / size) {
        errno = EINVAL;
        stream->failed = true;
        return 0;
    }
    return stream_put(stream, static_cast<const char *>(buffer), size * count) / size;
}

int fputs(const char *text, FILE *stream)
{
    if (!stream_usable(stream, WRITING))
        return EOF;
    const uint32_t length = strlen(text);
    return stream_put(stream, text, length) == length ? 0 : EOF;
}
}

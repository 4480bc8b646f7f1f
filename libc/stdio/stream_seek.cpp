// Positions: ftell and fseek, in the file's bytes (a text stream's CR LF
// counts two), and the giving up of read-ahead that a seek, a flush or a
// switch to writing needs.  A position past the end is allowed, as DOS
// allows it (a write there extends the file); one before the start, or
// past 2 GB - 1, is EINVAL and leaves the position as it was.
#include "stream.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

constexpr int64_t largest_position = 0x7FFFFFFF;

// Where the program is in the file: DOS's position less what was read
// ahead and a character put back, or plus what waits to be written.
int64_t stream_position(const FILE *stream)
{
    int64_t position = stream->dos_position;
    if (stream->direction == READING)
        position -= stream->end - stream->next + stream->has_pushed;
    else if (stream->direction == WRITING)
        position += stream->end;
    return position;
}

// stdout and stderr: their handle's position, after what stdout holds.
int64_t handle_position(FILE *stream)
{
    if (stream_flush_writes(stream) != 0)
        return -1;
    uint32_t position;
    const int32_t moved = dos_seek(stream->handle, 0, DOS_SEEK_CURRENT, &position);
    if (moved < 0) {
        errno = errno_from_dos(moved);
        return -1;
    }
    stream->dos_position = position;
    return position;
}

// DOS to `position` from the start; false (errno set) when DOS refused.
bool seek_to(FILE *stream, int64_t position)
{
    uint32_t reached;
    const int32_t moved = dos_seek(stream->handle, int32_t(position), DOS_SEEK_START, &reached);
    if (moved < 0) {
        errno = errno_from_dos(moved);
        return false;
    }
    stream->dos_position = reached;
    return true;
}

}  // namespace

int stream_drop_reads(FILE *stream)
{
    const uint16_t ahead = uint16_t(stream->end - stream->next);
    stream->next = stream->end = 0;
    stream->has_pushed = false;
    stream->direction = IDLE;
    if (ahead == 0)
        return 0;
    uint32_t position;
    const int32_t moved = dos_seek(stream->handle, -int32_t(ahead), DOS_SEEK_CURRENT, &position);
    if (moved < 0)
        return stream_fail(stream, moved);
    stream->dos_position = position;
    return 0;
}

extern "C" {

long ftell(FILE *stream)
{
    if (!stream_usable(stream, IDLE))
        return -1;
    if (stream->kind != STREAM_FILE)
        return long(handle_position(stream));
    const int64_t position = stream_position(stream);
    if (position < 0) {  // a character put back at the file's start
        errno = EINVAL;
        return -1;
    }
    return long(position);
}

int fseek(FILE *stream, long offset, int origin)
{
    if (!stream_usable(stream, IDLE))
        return -1;
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    // What is written goes out first; what was read ahead is given up, DOS
    // put back at the stream's position, and so is ungetc's character
    // (which the current position counted).
    const bool pushed = stream->has_pushed;
    if (fflush(stream) != 0)
        return -1;
    const int64_t here = stream->kind == STREAM_FILE ? stream_position(stream) : handle_position(stream);
    if (here < 0)
        return -1;
    int64_t target = offset;
    if (origin == SEEK_CUR) {
        target += here - pushed;
    } else if (origin == SEEK_END) {
        // The end from DOS, the sum checked here: DOS takes a position
        // before the start as a huge one, and DOSBox as the end.
        uint32_t size;
        const int32_t moved = dos_seek(stream->handle, 0, DOS_SEEK_END, &size);
        if (moved < 0) {
            errno = errno_from_dos(moved);
            return -1;
        }
        stream->dos_position = size;
        target += size;
    }
    if (target < 0 || target > largest_position) {
        seek_to(stream, here);
        errno = EINVAL;
        return -1;
    }
    if (!seek_to(stream, target))
        return -1;
    stream->at_end = false;
    return 0;
}
}

// stdout and stderr made file streams over their handles, for setvbuf and
// freopen: what standard output's buffer held is written first, and printf
// follows stdout from then on (through printf_target, so that a program
// that never does this links none of it).
#include "stream.h"

#include "os_calls.h"
#include "stdout.h"

#include <platform/pc/dos.h>

namespace {

int printf_through_stream(const char *format, va_list args) { return vfprintf(stdout, format, args); }

}  // namespace

void printf_follows_stdout(void) { printf_target = printf_through_stream; }

bool standard_stream_as_file(FILE *stream)
{
    if (stream->kind != STREAM_STDOUT && stream->kind != STREAM_STDERR)
        return true;
    const bool flushed = stream_flush_writes(stream) == 0;
    stream->kind = STREAM_FILE;
    stream->direction = IDLE;
    stream->buffer = nullptr;  // taken at the first write
    stream->owns_buffer = false;
    // A redirected handle is somewhere in its file; the console says 0.
    uint32_t position;
    stream->dos_position = dos_seek(stream->handle, 0, DOS_SEEK_CURRENT, &position) == 0 ? position : 0;
    if (stream == stdout)
        printf_follows_stdout();
    return flushed;
}

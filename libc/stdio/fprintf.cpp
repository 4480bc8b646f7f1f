// fprintf and vfprintf: printf's formatting engine (format.cpp) into a
// stream.  On stdout it is printf's own path; on other streams the pieces
// are gathered and put in the stream a batch at a time.
#include "format.h"
#include "stdout.h"
#include "stream.h"

#include <errno.h>
#include <stdarg.h>

namespace {

constexpr unsigned batch_bytes = 128;

struct batch {
    FILE *stream;
    char bytes[batch_bytes];
    unsigned held;
    bool short_put;  // the stream took less than it was given
};

void put_batch(batch &b)
{
    if (b.held != 0 && stream_put(b.stream, b.bytes, b.held) != b.held)
        b.short_put = true;
    b.held = 0;
}

void batch_sink(void *context, const char *bytes, unsigned length)
{
    batch &b = *static_cast<batch *>(context);
    for (unsigned i = 0; i < length; i++) {
        if (b.held == batch_bytes)
            put_batch(b);
        b.bytes[b.held++] = bytes[i];
    }
}

}  // namespace

extern "C" {

int vfprintf(FILE *stream, const char *format, va_list args)
{
    if (!stream_usable(stream, WRITING))
        return -1;
    if (stream->kind == STREAM_STDOUT) {
        const int count = stdout_vprintf(format, args);
        if (count < 0) {
            errno = EIO;
            stream->failed = true;
        }
        return count;
    }
    batch b;
    b.stream = stream;
    b.held = 0;
    b.short_put = false;
    const int count = format_string(batch_sink, &b, format, args);
    put_batch(b);
    return b.short_put ? -1 : count;
}

int fprintf(FILE *stream, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vfprintf(stream, format, args);
    va_end(args);
    return count;
}
}

// fscanf, vfscanf, scanf and vscanf: the scanf engine over a stream, by
// fgetc and ungetc.
#include "scan.h"

#include <stdio.h>

namespace {

// Each entry point ends in vfscanf, which wraps the stream in a source on its own stack; the
// engine then calls back here for every character it takes or returns.
struct stream_source {
    // Has to stay the first member: the callbacks are handed a pointer to it and cast that back to
    // the whole stream_source.
    scan_source base;
    FILE *stream;
};

int stream_get(scan_source *source) { return fgetc(reinterpret_cast<stream_source *>(source)->stream); }

void stream_unget(scan_source *source, int c)
{
    ungetc(c, reinterpret_cast<stream_source *>(source)->stream);
}

}  // namespace

extern "C" {

int vfscanf(FILE *stream, const char *format, va_list args)
{
    stream_source source = {{stream_get, stream_unget}, stream};
    return scan_engine(&source.base, format, args);
}

int fscanf(FILE *stream, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vfscanf(stream, format, args);
    va_end(args);
    return result;
}

int vscanf(const char *format, va_list args) { return vfscanf(stdin, format, args); }

int scanf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vfscanf(stdin, format, args);
    va_end(args);
    return result;
}
}

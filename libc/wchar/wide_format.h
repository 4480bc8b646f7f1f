// The engine of the wide printf functions (wide_format.cpp): a wide format
// taken apart a conversion at a time, each number, byte and byte string
// formatted by printf's engine (stdio/format.h) and its bytes widened, each
// wide character and wide string (%lc, %ls) written as it is.
#ifndef LIBC_WCHAR_WIDE_FORMAT_H
#define LIBC_WCHAR_WIDE_FORMAT_H

#include <stdarg.h>
#include <stddef.h>

// Where the wide characters go, one at a time; `failed` set by the output
// (a stream that took fewer) or the engine (EILSEQ: a byte past 127 from
// %c or %s, which the "C" locale has no wide character for).
struct wide_output {
    void (*put)(wide_output *output, wchar_t c);
    size_t count;
    bool failed;
};

// Formats to the output; the count of wide characters, or -1 on a failure.
int wide_format(wide_output *output, const wchar_t *format, va_list args);

#endif

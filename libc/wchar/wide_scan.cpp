// The wide scanf family: the scanf engine over wide characters, with the
// format made narrow (narrow_text.h).  In the "C" locale an ASCII wide
// character is its byte, so the engine's conversions read as they read
// bytes; %lc, %ls and %l[ store the input's wide characters as they are.
#include "../stdio/scan.h"
#include "narrow_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

namespace {

struct wide_string_source {
    scan_source base;
    const wchar_t *next;
};

int wide_string_get(scan_source *source)
{
    wide_string_source *s = reinterpret_cast<wide_string_source *>(source);
    if (*s->next == 0)
        return EOF;
    return int(*s->next++);
}

void wide_string_unget(scan_source *source, int) { reinterpret_cast<wide_string_source *>(source)->next--; }

struct wide_stream_source {
    scan_source base;
    FILE *stream;
};

int wide_stream_get(scan_source *source)
{
    const wint_t c = fgetwc(reinterpret_cast<wide_stream_source *>(source)->stream);
    return c == WEOF ? EOF : int(c);
}

void wide_stream_unget(scan_source *source, int c)
{
    ungetwc(wint_t(c), reinterpret_cast<wide_stream_source *>(source)->stream);
}

// The engine's answer over `source` for the wide format; EOF when the format
// cannot be made narrow.
int scan_wide(scan_source *source, const wchar_t *format, va_list args)
{
    char *narrow = narrow_copy(format);
    if (!narrow)
        return EOF;
    const int result = scan_engine(source, narrow, args);
    free(narrow);
    return result;
}

}  // namespace

extern "C" {

int vswscanf(const wchar_t *text, const wchar_t *format, va_list args)
{
    wide_string_source source = {{wide_string_get, wide_string_unget}, text};
    return scan_wide(&source.base, format, args);
}

int swscanf(const wchar_t *text, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vswscanf(text, format, args);
    va_end(args);
    return result;
}

int vfwscanf(FILE *stream, const wchar_t *format, va_list args)
{
    wide_stream_source source = {{wide_stream_get, wide_stream_unget}, stream};
    return scan_wide(&source.base, format, args);
}

int fwscanf(FILE *stream, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vfwscanf(stream, format, args);
    va_end(args);
    return result;
}

int vwscanf(const wchar_t *format, va_list args) { return vfwscanf(stdin, format, args); }

int wscanf(const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vwscanf(format, args);
    va_end(args);
    return result;
}
}

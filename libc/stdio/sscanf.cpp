// sscanf and vsscanf: the scanf engine over a string.
#include "scan.h"

#include <stdio.h>

namespace {

// A cursor over the caller's text, living on vsscanf's stack for one engine run; the text itself
// is never written.
struct string_source {
    scan_source base;
    const unsigned char *next;
};

int string_get(scan_source *source)
{
    string_source *s = reinterpret_cast<string_source *>(source);
    // The cursor stays on the terminator, so a further get gives EOF again.
    if (*s->next == 0)
        return EOF;
    // Read as unsigned, byte 0xFF gives 255, not EOF.
    return *s->next++;
}

// Stepping back is enough, as the engine never puts back EOF.
void string_unget(scan_source *source, int) { reinterpret_cast<string_source *>(source)->next--; }

}  // namespace

extern "C" {

int vsscanf(const char *text, const char *format, va_list args)
{
    string_source source = {{string_get, string_unget}, reinterpret_cast<const unsigned char *>(text)};
    return scan_engine(&source.base, format, args);
}

int sscanf(const char *text, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vsscanf(text, format, args);
    va_end(args);
    return result;
}
}

// fwprintf, swprintf, wprintf and their v-forms over the wide engine
// (wide_format.h): into a wide buffer, or a byte stream a byte a character
// (a character past 127 is EILSEQ there), through a small buffer of bytes.
#include "c_locale_characters.h"
#include "wide_format.h"

#include <errno.h>
#include <stdio.h>
#include <wchar.h>

namespace {

struct buffer_output : wide_output {
    wchar_t *buffer;
    size_t size;
};

void put_in_buffer(wide_output *output, wchar_t c)
{
    buffer_output *out = static_cast<buffer_output *>(output);
    if (out->count + 1 < out->size)
        out->buffer[out->count] = c;
}

struct stream_output : wide_output {
    FILE *stream;
    unsigned held;
    char bytes[64];
};

void flush_bytes(stream_output *out)
{
    if (out->held != 0 && fwrite(out->bytes, 1, out->held, out->stream) != out->held)
        out->failed = true;
    out->held = 0;
}

void put_in_stream(wide_output *output, wchar_t c)
{
    stream_output *out = static_cast<stream_output *>(output);
    if (!is_ascii_wide(uint32_t(c))) {
        errno = EILSEQ;
        out->failed = true;
        return;
    }
    out->bytes[out->held++] = char(c);
    if (out->held == sizeof out->bytes)
        flush_bytes(out);
}

}  // namespace

extern "C" {

// C's answer when the output does not fit, the NUL included, is negative
// (not snprintf's length): the buffer then holds what fitted.
int vswprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, va_list args)
{
    buffer_output out{};
    out.put = put_in_buffer;
    out.buffer = buffer;
    out.size = size;
    const int count = wide_format(&out, format, args);
    if (size == 0)
        return -1;
    buffer[out.count < size ? out.count : size - 1] = L'\0';
    return count >= 0 && size_t(count) < size ? count : -1;
}

int vfwprintf(FILE *__restrict stream, const wchar_t *__restrict format, va_list args)
{
    fwide(stream, 1);
    stream_output out{};
    out.put = put_in_stream;
    out.stream = stream;
    const int count = wide_format(&out, format, args);
    flush_bytes(&out);
    return out.failed ? -1 : count;
}

int vwprintf(const wchar_t *__restrict format, va_list args) { return vfwprintf(stdout, format, args); }

int swprintf(wchar_t *__restrict buffer, size_t size, const wchar_t *__restrict format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vswprintf(buffer, size, format, args);
    va_end(args);
    return count;
}

int fwprintf(FILE *__restrict stream, const wchar_t *__restrict format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vfwprintf(stream, format, args);
    va_end(args);
    return count;
}

int wprintf(const wchar_t *__restrict format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vwprintf(format, args);
    va_end(args);
    return count;
}
}

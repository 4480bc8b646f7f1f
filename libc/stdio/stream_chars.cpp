// A character at a time: fgetc and getc, fputc and putc, through the
// stream's buffer as fread and fwrite go.
#include "stream.h"

extern "C" {

int fgetc(FILE *stream)
{
    if (!stream_usable(stream, READING) || !stream_start_reading(stream))
        return EOF;
    return stream_take_char(stream);
}

int getc(FILE *stream) { return fgetc(stream); }

int fputc(int c, FILE *stream)
{
    if (!stream_usable(stream, WRITING))
        return EOF;
    const char byte = char(c);
    return stream_put(stream, &byte, 1) == 1 ? static_cast<unsigned char>(byte) : EOF;
}

int putc(int c, FILE *stream) { return fputc(c, stream); }
}

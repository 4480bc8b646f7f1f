// fgetc and ungetc over the streams' buffers, and stdin (DOS handle 0, text
// mode), for the scanf engine's stream forms.  stdin's buffer comes from
// the heap at its first read, so a program that never reads it pays none.
#include "stream.h"

#include <errno.h>
#include <stdlib.h>

#include <platform/pc/dos.h>

extern "C" {

FILE dos_stdin_stream = {STREAM_FILE, MODE_READ | MODE_TEXT, IDLE, false, false, DOS_STDIN, 0, 0, 0, nullptr};

int fgetc(FILE *stream)
{
    if (stream == &dos_stdin_stream && stream->kind == STREAM_FILE && !stream->buffer) {
        stream->buffer = static_cast<char *>(malloc(STREAM_BUFFER_BYTES));
        if (!stream->buffer) {
            errno = ENOMEM;
            stream->failed = true;
            return EOF;
        }
    }
    unsigned char c;
    return fread(&c, 1, 1, stream) == 1 ? c : EOF;
}

// Into the buffer just before the next character: where the last one read
// was, or, at the buffer's start, with what it holds moved up by one.
int ungetc(int c, FILE *stream)
{
    if (c == EOF || !stream_usable(stream, READING) || stream->kind != STREAM_FILE || !stream->buffer)
        return EOF;
    if (stream->direction != READING) {
        if (stream->direction == WRITING && stream_flush_writes(stream) != 0)
            return EOF;
        stream->direction = READING;
        stream->next = stream->end = 0;
    }
    if (stream->next == 0) {
        if (stream->end >= STREAM_BUFFER_BYTES)
            return EOF;
        for (uint16_t i = stream->end; i > 0; i--)
            stream->buffer[i] = stream->buffer[i - 1];
        stream->end++;
        stream->next = 1;
    }
    stream->buffer[--stream->next] = char(c);
    stream->at_end = false;
    return static_cast<unsigned char>(c);
}
}

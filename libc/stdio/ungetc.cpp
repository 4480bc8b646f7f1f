// ungetc: one character put back on a stream open for reading, the next
// one read.  C promises one; a second before it is read is refused.
#include "stream.h"

extern "C" int ungetc(int c, FILE *stream)
{
    if (c == EOF || !stream_usable(stream, READING) || !stream_start_reading(stream) || stream->has_pushed)
        return EOF;
    stream->pushed = static_cast<unsigned char>(c);
    stream->has_pushed = true;
    stream->at_end = false;
    return stream->pushed;
}

// fileno (<stdio.h>): a stream's DOS handle, which is its descriptor.
#include "stream.h"

extern "C" {

int fileno(FILE *stream)
{
    if (!stream_usable(stream, IDLE))
        return -1;
    return stream->handle;
}
}

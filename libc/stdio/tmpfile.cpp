// tmpfile: a binary update file under a free tmpnam name, removed when the
// stream is closed, by fclose or at exit.
#include "stream.h"
#include "temporary_names.h"

#include "os_calls.h"

extern "C" {

FILE *tmpfile(void)
{
    char name[L_tmpnam];
    uint16_t number;
    if (!unused_temporary_name(name, &number))
        return nullptr;
    FILE *stream = fopen(name, "wb+");
    if (stream != nullptr)
        stream->temporary = uint16_t(number + 1);
    return stream;
}

void temporary_file_closed(FILE *stream)
{
    char name[L_tmpnam];
    temporary_name(name, uint16_t(stream->temporary - 1));
    dos_delete(name);
}
}

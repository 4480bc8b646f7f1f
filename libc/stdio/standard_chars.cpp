// getchar, putchar and puts: the character functions on stdin and stdout.
#include "stream.h"

extern "C" {

int getchar(void) { return fgetc(stdin); }

int putchar(int c) { return fputc(c, stdout); }

// Like glibc's, the count written (at most INT_MAX).
int puts(const char *text)
{
    if (!stream_usable(stdout, WRITING))
        return EOF;
    uint32_t length = 0;
    while (text[length] != '\0')
        length++;
    if (stream_put(stdout, text, length) != length || stream_put(stdout, "\n", 1) != 1)
        return EOF;
    return length < 0x7FFFFFFF ? int(length + 1) : 0x7FFFFFFF;
}
}

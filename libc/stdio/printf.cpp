// printf, over the buffered standard output, or the stream stdout became.
#include "stdout.h"

#include <stdio.h>

#include <stdarg.h>

extern "C" int printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = printf_target(format, args);
    va_end(args);
    return count;
}

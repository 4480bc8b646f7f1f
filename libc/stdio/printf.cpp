// printf, over the buffered standard output.
#include "stdout.h"

#include <stdio.h>

#include <stdarg.h>

extern "C" int printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = stdout_vprintf(format, args);
    va_end(args);
    return count;
}

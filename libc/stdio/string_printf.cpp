// sprintf, snprintf, vsprintf and vsnprintf: printf's formatting engine
// into the program's buffer (format_to_buffer).  A NULL buffer holds
// nothing, as a size of 0.
#include "format.h"

#include <limits.h>
#include <stdarg.h>
#include <stdio.h>

extern "C" {

int vsnprintf(char *buffer, size_t size, const char *format, va_list args)
{
    if (buffer == nullptr)
        size = 0;
    return format_to_buffer(buffer, size < UINT_MAX ? unsigned(size) : UINT_MAX, format, args);
}

int snprintf(char *buffer, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vsnprintf(buffer, size, format, args);
    va_end(args);
    return count;
}

// C gives no size: the buffer is taken to hold the output.
int vsprintf(char *buffer, const char *format, va_list args)
{
    return format_to_buffer(buffer, UINT_MAX, format, args);
}

int sprintf(char *buffer, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = vsprintf(buffer, format, args);
    va_end(args);
    return count;
}
}

// wcsftime: strftime of the format made narrow, widened into the caller's
// buffer ("C" locale: every character ASCII).
#include "narrow_text.h"

#include <stdlib.h>
#include <time.h>
#include <wchar.h>

extern "C" size_t wcsftime(wchar_t *text, size_t size, const wchar_t *format, const struct tm *time) noexcept
{
    if (size == 0)
        return 0;
    char *narrow_format = narrow_copy(format);
    if (!narrow_format)
        return 0;
    char *narrow = static_cast<char *>(malloc(size));
    size_t length = 0;
    if (narrow) {
        length = strftime(narrow, size, narrow_format, time);
        for (size_t i = 0; i < length; i++)
            text[i] = wchar_t(static_cast<unsigned char>(narrow[i]));
        text[length] = 0;
        free(narrow);
    }
    free(narrow_format);
    return length;
}

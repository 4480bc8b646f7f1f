/*
 * Copies a wide string into a heap block sized for one byte per character and the NUL, giving the
 * block back at the first character past ASCII.
 */
#include "narrow_text.h"

#include "c_locale_characters.h"

#include <errno.h>
#include <stdlib.h>
#include <wchar.h>

char *narrow_copy(const wchar_t *text)
{
    const size_t length = wcslen(text);
    char *narrow = static_cast<char *>(malloc(length + 1));
    if (!narrow) {
        errno = ENOMEM;
        return nullptr;
    }
    for (size_t i = 0; i <= length; i++) {
        if (!is_ascii_wide(uint32_t(text[i]))) {
            free(narrow);
            errno = EILSEQ;
            return nullptr;
        }
        narrow[i] = char(text[i]);
    }
    return narrow;
}

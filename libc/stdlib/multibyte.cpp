// <stdlib.h>'s multibyte conversions in the "C" locale
// (wchar/c_locale_characters.h): MB_CUR_MAX is 1, and there are no
// state-dependent encodings, so a null string answers 0.
#include "../wchar/c_locale_characters.h"

#include <errno.h>
#include <stdlib.h>
#include <wchar.h>

extern "C" {

int mbtowc(wchar_t *__restrict wide, const char *__restrict bytes, size_t count) noexcept
{
    if (bytes == nullptr)
        return 0;
    // Returns before *bytes is read, since a count of 0 allows no byte; errno is left alone,
    // unlike the EILSEQ case below.
    if (count == 0)
        return -1;
    if (!is_ascii_byte(*bytes)) {
        errno = EILSEQ;
        return -1;
    }
    if (wide != nullptr)
        *wide = wchar_t(*bytes);
    // The length consumed: "A" gives 1, while the terminator is stored like any character but
    // gives 0.
    return *bytes != '\0';
}

int mblen(const char *bytes, size_t count) noexcept { return mbtowc(nullptr, bytes, count); }

int wctomb(char *bytes, wchar_t wide) noexcept
{
    if (bytes == nullptr)
        return 0;
    if (!is_ascii_wide(uint32_t(wide))) {
        errno = EILSEQ;
        return -1;
    }
    *bytes = char(wide);
    // A null wide character also counts as one byte written, where mbtowc answers 0 for it.
    return 1;
}

size_t mbstowcs(wchar_t *__restrict dest, const char *__restrict src, size_t count) noexcept
{
    mbstate_t state{};
    // mbsrtowcs moves the pointer it is given, so it gets a local copy; the fresh state makes
    // calls independent.
    const char *from = src;
    return mbsrtowcs(dest, &from, count, &state);
}

size_t wcstombs(char *__restrict dest, const wchar_t *__restrict src, size_t count) noexcept
{
    mbstate_t state{};
    const wchar_t *from = src;
    return wcsrtombs(dest, &from, count, &state);
}
}

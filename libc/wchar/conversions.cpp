// <wchar.h>'s conversions in the "C" locale (c_locale_characters.h), where
// no conversion has a shift state: the mbstate_t arguments are not read.
#include "c_locale_characters.h"

#include <errno.h>
#include <stdio.h>
#include <wchar.h>

namespace {

constexpr size_t encoding_error = size_t(-1);

size_t fail_encoding()
{
    errno = EILSEQ;
    return encoding_error;
}

}  // namespace

extern "C" {

wint_t btowc(int c) noexcept { return c >= 0 && c < 0x80 ? wint_t(c) : WEOF; }

int wctob(wint_t c) noexcept { return is_ascii_wide(c) ? int(c) : EOF; }

int mbsinit(const mbstate_t *) noexcept { return 1; }

size_t mbrtowc(wchar_t *__restrict wide, const char *__restrict bytes, size_t count,
               mbstate_t *__restrict) noexcept
{
    if (bytes == nullptr)  // asks whether the state is initial: it is
        return 0;
    if (count == 0)
        return size_t(-2);  // an incomplete character
    if (!is_ascii_byte(*bytes))
        return fail_encoding();
    if (wide != nullptr)
        *wide = wchar_t(*bytes);
    return *bytes != '\0';
}

size_t mbrlen(const char *__restrict bytes, size_t count, mbstate_t *__restrict state) noexcept
{
    return mbrtowc(nullptr, bytes, count, state);
}

size_t wcrtomb(char *__restrict bytes, wchar_t wide, mbstate_t *__restrict) noexcept
{
    if (bytes == nullptr)  // the bytes that would return to the initial state: none but the NUL
        return 1;
    if (!is_ascii_wide(uint32_t(wide)))
        return fail_encoding();
    *bytes = char(wide);
    return 1;
}

// Up to count wide characters from *src into dest, to its NUL (stored, and
// *src then null); without dest the length the whole conversion would have.
size_t mbsrtowcs(wchar_t *__restrict dest, const char **__restrict src, size_t count,
                 mbstate_t *__restrict) noexcept
{
    const char *from = *src;
    size_t done = 0;
    for (; dest == nullptr || done < count; done++, from++) {
        if (!is_ascii_byte(*from)) {
            if (dest != nullptr)
                *src = from;
            return fail_encoding();
        }
        if (dest != nullptr)
            dest[done] = wchar_t(*from);
        if (*from == '\0') {
            if (dest != nullptr)
                *src = nullptr;
            return done;
        }
    }
    *src = from;
    return done;
}

size_t wcsrtombs(char *__restrict dest, const wchar_t **__restrict src, size_t count,
                 mbstate_t *__restrict) noexcept
{
    const wchar_t *from = *src;
    size_t done = 0;
    for (; dest == nullptr || done < count; done++, from++) {
        if (!is_ascii_wide(uint32_t(*from))) {
            if (dest != nullptr)
                *src = from;
            return fail_encoding();
        }
        if (dest != nullptr)
            dest[done] = char(*from);
        if (*from == L'\0') {
            if (dest != nullptr)
                *src = nullptr;
            return done;
        }
    }
    *src = from;
    return done;
}

size_t wcsxfrm(wchar_t *__restrict dest, const wchar_t *__restrict src, size_t count) noexcept
{
    // The "C" locale collates by value: the transformed string is the string.
    const size_t length = wcslen(src);
    if (length < count)
        wmemcpy(dest, src, length + 1);
    return length;
}
}

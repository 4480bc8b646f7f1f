// The wide streams over the byte streams, a wide character a byte in the
// "C" locale (c_locale_characters.h): one that has no byte is an encoding
// error (EILSEQ, WEOF) and nothing is read past it or written of it.
#include "c_locale_characters.h"
#include "stream.h"

#include <errno.h>
#include <stdio.h>
#include <wchar.h>

namespace {

wint_t encoding_error()
{
    errno = EILSEQ;
    return WEOF;
}

}  // namespace

extern "C" {

int fwide(FILE *stream, int mode)
{
    if (mode != 0 && stream->orientation == 0)
        stream->orientation = mode > 0 ? 1 : -1;
    return stream->orientation;
}

wint_t fgetwc(FILE *stream)
{
    fwide(stream, 1);
    char byte;
    if (fread(&byte, 1, 1, stream) != 1)
        return WEOF;
    if (!is_ascii_byte(byte))
        return encoding_error();
    return wint_t(byte);
}

wint_t getwc(FILE *stream) { return fgetwc(stream); }
wint_t getwchar(void) { return fgetwc(stdin); }

// ungetc's one character of push-back, for a wide character that has a
// byte; WEOF is refused as ungetc refuses EOF.
wint_t ungetwc(wint_t c, FILE *stream)
{
    if (c == WEOF)
        return WEOF;
    if (c > 0x7F)
        return encoding_error();
    fwide(stream, 1);
    return ungetc(int(c), stream) == EOF ? WEOF : c;
}

// Up to size - 1 characters, to the first "\n" (kept); NULL at the end of
// the file before any, or on an error.
wchar_t *fgetws(wchar_t *__restrict line, int size, FILE *__restrict stream)
{
    if (size <= 0)
        return nullptr;
    int stored = 0;
    while (stored < size - 1) {
        const wint_t c = fgetwc(stream);
        if (c == WEOF) {
            if (!feof(stream) || ferror(stream) || stored == 0)  // an error, or nothing read
                return nullptr;
            break;
        }
        line[stored++] = wchar_t(c);
        if (c == L'\n')
            break;
    }
    line[stored] = L'\0';
    return line;
}

wint_t fputwc(wchar_t c, FILE *stream)
{
    fwide(stream, 1);
    if (!is_ascii_wide(uint32_t(c)))
        return encoding_error();
    const char byte = char(c);
    return fwrite(&byte, 1, 1, stream) == 1 ? wint_t(c) : WEOF;
}

wint_t putwc(wchar_t c, FILE *stream) { return fputwc(c, stream); }

wint_t putwchar(wchar_t c) { return fputwc(c, stdout); }

int fputws(const wchar_t *__restrict text, FILE *__restrict stream)
{
    for (; *text != L'\0'; text++)
        if (fputwc(*text, stream) == WEOF)
            return EOF;
    return 0;
}
}

/*
 * printf-style formatting engine of the DOS runtime.
 *
 * Freestanding: no heap, no C library, no floating-point instructions, and no
 * 64-bit division (the DOS builds link without libgcc). Output goes to a
 * caller-supplied sink in pieces: printf's sink (stdout.cpp) turns it into
 * DOS text, and format_to_buffer stores it as vsnprintf does.
 *
 * Conversions: %d %i %u %x %X %o %c %s %p %% %f %F.
 * Flags: '-' '+' ' ' '0' '#'. Field width and precision, either as digits
 * or '*'. Length modifiers: hh h l ll z j t.
 * "%f" prints the exact decimal value of the double correctly rounded to the
 * precision (default 6), exact ties going to the even digit, as glibc does in
 * the default rounding mode; infinities print as "inf", NaNs as "nan", with
 * a '-' when the sign bit is set ("INF"/"NAN" for %F).
 * "%s" of a null pointer prints "(null)" (or nothing when the precision is
 * below 6) and "%p" of a null pointer prints "(nil)", as glibc does.
 * A conversion the engine does not know, and an incomplete one at the end of
 * the format, are copied to the output unchanged.
 */
#ifndef DOS_RUNTIME_FORMAT_H
#define DOS_RUNTIME_FORMAT_H

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define FORMAT_PRINTF_CHECK(format_index) __attribute__((format(printf, format_index, 0)))
#else
#define FORMAT_PRINTF_CHECK(format_index)
#endif

/* Receives the formatted output in order, one piece at a time. The bytes are
 * not NUL-terminated and may contain NUL (from "%c" of 0). */
typedef void (*format_sink)(void *context, const char *bytes, unsigned length);

/* Formats to the sink and returns the number of characters produced. */
int format_string(format_sink sink, void *context, const char *format, va_list args) FORMAT_PRINTF_CHECK(3);

/* vsnprintf semantics: stores at most size - 1 characters followed by a NUL
 * (nothing when size is 0) and returns the length the complete output would
 * have had. */
int format_to_buffer(char *buffer, unsigned size, const char *format, va_list args) FORMAT_PRINTF_CHECK(3);

#ifdef __cplusplus
}
#endif

#endif /* DOS_RUNTIME_FORMAT_H */

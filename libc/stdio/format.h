/*
 * printf-style formatting engine of the DOS runtime.
 *
 * Freestanding: no heap, no C library, no floating-point instructions, and no
 * 64-bit division (none of the compiler's helpers for it). Output goes to a
 * caller-supplied sink in pieces: printf's sink (stdout.cpp) turns it into
 * DOS text, and format_to_buffer stores it as vsnprintf does.
 *
 * Conversions: %d %i %u %x %X %o %c %s %p %% %f %F %e %E %g %G %a %A, and
 * %n, which stores the count of characters produced so far (all of them,
 * also those format_to_buffer had no room for) and prints nothing.
 * Flags: '-' '+' ' ' '0' '#'. Field width and precision, either as digits
 * or '*'. Length modifiers: hh h l ll z j t.
 * The double conversions print what glibc prints in the default rounding
 * mode, for every double: "%f" the exact decimal value correctly rounded to
 * the precision (default 6), "%e" its first precision + 1 significant digits
 * so rounded, "%g" the style C gives it from the exponent after rounding
 * (glibc's "1.e+03" for "%#.3g" of 999.5 included), exact ties going to the
 * even digit; "%a" the exact mantissa in hexadecimal, 0x1.xxx (0x0.xxx and
 * p-1022 for subnormals), its ending zeros dropped or rounded to the
 * precision with ties to even. Infinities print as "inf", NaNs as "nan",
 * with a '-' when the sign bit is set (in capitals for %F %E %G %A).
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

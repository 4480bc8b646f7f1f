// The "C" locale's one rule for multibyte and wide characters, as glibc's:
// the ASCII codes are themselves, a byte or a wide character past 127 has
// no counterpart (EILSEQ).
#ifndef LIBC_WCHAR_C_LOCALE_CHARACTERS_H
#define LIBC_WCHAR_C_LOCALE_CHARACTERS_H

#include <stdint.h>

inline bool is_ascii_byte(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

inline bool is_ascii_wide(uint32_t wide) { return wide < 0x80; }

#endif

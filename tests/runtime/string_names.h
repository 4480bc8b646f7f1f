// The C library's string functions under the names STRING_PREFIX gives them
// (fast_strcpy, small_strcpy, ...), beside the host's own: force-included
// into their sources in the host tests (CMakeLists.txt), and used by
// string_test.cpp to declare them.
#ifndef TESTS_RUNTIME_STRING_NAMES_H
#define TESTS_RUNTIME_STRING_NAMES_H

// Puts STRING_PREFIX in front of each listed function name wherever the name stands as a token, in
// definitions and declarations as well as calls. STRING_PREFIX has to be defined before the first
// use of a listed name, not before these lines, since macros expand where they are used. With the
// prefix fast_, memset becomes fast_memset.
#define STRING_PASTE2(a, b) a##b
// The extra level lets STRING_PREFIX expand before ## joins the tokens; pasting directly would
// give STRING_PREFIXmemset.
#define STRING_PASTE(a, b) STRING_PASTE2(a, b)
#define STRING_NAME(name) STRING_PASTE(STRING_PREFIX, name)

// A macro's own name isn't expanded again inside its replacement, so these definitions don't
// recurse.
#define memset STRING_NAME(memset)
#define memcpy STRING_NAME(memcpy)
#define memmove STRING_NAME(memmove)
#define memcmp STRING_NAME(memcmp)
#define memchr STRING_NAME(memchr)
#define strlen STRING_NAME(strlen)
#define strnlen STRING_NAME(strnlen)
#define strcpy STRING_NAME(strcpy)
#define strncpy STRING_NAME(strncpy)
#define strcat STRING_NAME(strcat)
#define strncat STRING_NAME(strncat)
#define strcmp STRING_NAME(strcmp)
#define strncmp STRING_NAME(strncmp)
#define strcoll STRING_NAME(strcoll)
#define strxfrm STRING_NAME(strxfrm)
#define strchr STRING_NAME(strchr)
#define strrchr STRING_NAME(strrchr)
#define strspn STRING_NAME(strspn)
#define strcspn STRING_NAME(strcspn)
#define strpbrk STRING_NAME(strpbrk)
#define strstr STRING_NAME(strstr)
#define strcasecmp STRING_NAME(strcasecmp)
#define strncasecmp STRING_NAME(strncasecmp)
#define wcslen STRING_NAME(wcslen)
#define wcscpy STRING_NAME(wcscpy)
#define wcsncpy STRING_NAME(wcsncpy)
#define wcscat STRING_NAME(wcscat)
#define wcsncat STRING_NAME(wcsncat)
#define wcscmp STRING_NAME(wcscmp)
#define wcsncmp STRING_NAME(wcsncmp)
#define wcscoll STRING_NAME(wcscoll)
#define wcschr STRING_NAME(wcschr)
#define wcsrchr STRING_NAME(wcsrchr)
#define wcsspn STRING_NAME(wcsspn)
#define wcscspn STRING_NAME(wcscspn)
#define wcspbrk STRING_NAME(wcspbrk)
#define wcsstr STRING_NAME(wcsstr)
#define wcstok STRING_NAME(wcstok)
#define wmemcpy STRING_NAME(wmemcpy)
#define wmemmove STRING_NAME(wmemmove)
#define wmemset STRING_NAME(wmemset)
#define wmemcmp STRING_NAME(wmemcmp)
#define wmemchr STRING_NAME(wmemchr)

#endif

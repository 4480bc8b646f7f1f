/* show_wide: a wide string's characters as a table line, those past ASCII
 * as \x{...}, for the tables of strings_check.c and wide_scan_check.c. */
#ifndef TESTS_LIBC_SHOW_WIDE_H
#define TESTS_LIBC_SHOW_WIDE_H

#include <stddef.h>
#include <stdio.h>
#include <wchar.h>

static void show_wide(const char *label, const wchar_t *text, size_t count)
{
    printf("%s: \"", label);
    for (size_t i = 0; i < count && text[i] != L'\0'; i++) {
        unsigned long c = (unsigned long)text[i];
        if (c >= 32 && c < 127)
            printf("%c", (int)c);
        else
            printf("\\x{%lx}", c);
    }
    printf("\"\n");
}

#endif

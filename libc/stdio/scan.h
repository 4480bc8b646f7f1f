/*
 * The scanf engine (scan.cpp) over a source of characters, so that the
 * string forms (sscanf.cpp) and the stream forms (fscanf.cpp) share it.
 * `get` gives the next character or EOF; `unget` puts back the one just
 * got (the engine never puts back more than one).
 */
#ifndef DOS_RUNTIME_SCAN_H
#define DOS_RUNTIME_SCAN_H

#include <stdarg.h>

struct scan_source {
    int (*get)(scan_source *source);
    void (*unget)(scan_source *source, int c);
};

/* vfscanf's answer: the count of assignments, or EOF for an input failure
 * before the first. */
int scan_engine(scan_source *source, const char *format, va_list args);

#endif

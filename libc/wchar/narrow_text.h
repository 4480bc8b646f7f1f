// A wide format in the "C" locale as the narrow one the byte engines
// (scanf's, strftime) take: every character ASCII, one byte each.
#ifndef DOS_RUNTIME_NARROW_TEXT_H
#define DOS_RUNTIME_NARROW_TEXT_H

#include <stddef.h>

// The text in a new block of the heap, or NULL (errno EILSEQ for a
// character past ASCII, ENOMEM when the heap is full).  free() it.
char *narrow_copy(const wchar_t *text);

#endif

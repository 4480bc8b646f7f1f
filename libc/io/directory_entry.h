// What DOS's directory says of a name (INT 21h 4Eh): the attributes, the
// last write and the size that stat and access go by, for files and
// directories alike, the drives' roots (which have no entry) included.
#ifndef DOS_RUNTIME_IO_DIRECTORY_ENTRY_H
#define DOS_RUNTIME_IO_DIRECTORY_ENTRY_H

#include "os_calls.h"

// Fills `entry` and returns 0, or -1 with errno: ENOENT for a name that is
// not there, and the name checks' errors (dos_name.h: a wildcard, which
// would find another, is ENOENT).  A root's entry is a directory, time 0.
int directory_entry(const char *path, dos_found_file &entry);

// The drive the name is on, 0 for A:.
uint8_t drive_of(const char *path);

#endif

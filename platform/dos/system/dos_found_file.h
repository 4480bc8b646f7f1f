// Find-first's answer (INT 21h 4Eh) as the DTA holds it, read into a
// dos_found_file (os_calls.h): the bindings' dos_find_first share it.
#ifndef DOS_RUNTIME_DOS_FOUND_FILE_H
#define DOS_RUNTIME_DOS_FOUND_FILE_H

#include "os_calls.h"

#include <platform/pc/dos.h>

inline uint16_t dta_word(const uint8_t *dta, unsigned at) { return uint16_t(dta[at] | dta[at + 1] << 8); }

inline void dos_found_file_from_dta(const uint8_t *dta, dos_found_file *found)
{
    found->attributes = dta[DTA_ATTRIBUTES];
    found->time = dta_word(dta, DTA_TIME);
    found->date = dta_word(dta, DTA_DATE);
    found->size = dta_word(dta, DTA_SIZE) | uint32_t(dta_word(dta, DTA_SIZE + 2)) << 16;
    for (unsigned i = 0; i < sizeof found->name; i++)
        found->name[i] = char(dta[DTA_NAME + i]);
    found->name[sizeof found->name - 1] = '\0';
}

#endif

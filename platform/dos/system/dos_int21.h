// The INT 21h calls each DOS binding's dos_files.cpp gives the file calls
// that are the same in every binding (dos_handle_calls.cpp, ...): one with
// the registers as they are, two with a name in DS:DX, however the binding
// puts it where DOS can read it.
#ifndef DOS_RUNTIME_DOS_INT21_H
#define DOS_RUNTIME_DOS_INT21_H

#include <platform/hw.h>

#include <stdint.h>

// INT 21h; AX, or minus the error code DOS returned with carry (a call the
// gateway could not make: minus general failure).
int32_t dos_int21(interrupt_regs &regs);

// INT 21h with the registers given and DS:DX = path (however the binding
// puts the name where DOS can read it); as dos_int21, the registers as DOS
// left them, or minus no memory when the name could not be passed.
int32_t dos_int21_with_name(interrupt_regs &regs, const char *path);

// INT 21h with AH = function, AL = low, CX = 0 and DS:DX = path; as
// dos_int21, or minus no memory when the name could not be passed.
int32_t dos_int21_by_name(uint8_t function, uint8_t low, const char *path);

#endif

// A file's size by a move to its end and back (INT 21h 42h), which leaves
// the handle's position as it was: filelength, eof and fstat share it.
#ifndef DOS_RUNTIME_IO_FILE_SIZE_H
#define DOS_RUNTIME_IO_FILE_SIZE_H

#include <stdint.h>

// The size, or a negative DOS error; `position` gets the handle's position.
int32_t dos_file_size(uint16_t handle, uint32_t &position);

#endif

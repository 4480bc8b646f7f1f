/*
 * What the low-level file functions (libc/io) keep of each DOS handle
 * beside DOS: its text mode, O_APPEND, whether a text read has met Ctrl-Z,
 * and a byte read ahead of a device.  A handle's entry is all zero (text,
 * nothing pending) until open, dup or setmode says otherwise, so the
 * handles the program was given (0, 1, 2) are text, as with the DOS
 * compilers.
 */
#ifndef DOS_RUNTIME_IO_HANDLES_H
#define DOS_RUNTIME_IO_HANDLES_H

#include <stdint.h>

/* The handles a DOS program has (its PSP's job file table); a handle past
 * them, which only INT 21h 67h would make, is refused: EMFILE from open,
 * EBADF from the rest. */
#define IO_HANDLES 20

enum handle_flag : uint8_t {
    HANDLE_BINARY = 1,
    HANDLE_APPEND = 2,
    HANDLE_AT_CTRL_Z = 4,   // a text read met the end mark: reads give 0
    HANDLE_BYTE_AHEAD = 8,  // a device's byte read past a CR, given next
};

struct handle_state {
    uint8_t flags;
    uint8_t byte_ahead;
};

/* The handle's entry, or a null pointer (errno EBADF) for an fd outside
 * the table. */
handle_state *handle_entry(int fd);

/* Sets errno from minus a DOS error code (os_calls.h) and returns -1. */
int io_fail(int32_t dos_result);

/* The same for a read or write, where DOS's "access denied" means a handle
 * not open for it: EBADF. */
int io_transfer_fail(int32_t dos_result);

#endif

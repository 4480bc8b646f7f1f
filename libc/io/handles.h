/*
 * What the low-level file functions (libc/io) keep of each DOS handle
 * beside DOS: its text mode, O_APPEND, whether a text read has met Ctrl-Z,
 * a byte read ahead of a device, and what the checks of dosbox_guards.h
 * found.  A handle's entry is all zero (text, nothing pending, nothing
 * asked) until open, dup or setmode says otherwise, so the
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
    HANDLE_AT_CTRL_Z = 4,      // a text read met the end mark: reads give 0
    HANDLE_BYTE_AHEAD = 8,     // a device's byte read past a CR, given next
    HANDLE_ROOM_FOUND = 16,    // a write found the disk's room (dosbox_guards.h)
    HANDLE_DEVICE_ASKED = 32,  // a read asked whether it is NUL
    HANDLE_NUL = 64,           // the NUL device: reads give 0
};

struct handle_state {
    uint8_t flags;
    uint8_t byte_ahead;
    uint8_t drive;  // the name's, as INT 21h 36h counts (0: the current one)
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

/* <fcntl.h> of the DOS builds: open and creat over DOS handles
 * (libc/io).  A descriptor is the DOS handle itself: 0, 1 and 2 are the
 * standard input, output and error DOS gives the program, and every other
 * comes from open, creat or dup.
 *
 * A descriptor is in DOS text mode or binary, as with the DOS compilers:
 * in text mode read gives CR LF as "\n" (a CR not followed by LF is kept)
 * and ends at Ctrl-Z (a text file's end mark), and write puts "\n" as
 * CR LF; binary passes every byte as it is.  open takes O_TEXT or
 * O_BINARY, and with neither the mode in _fmode, which is O_TEXT unless
 * the program sets it to O_BINARY; 0, 1 and 2 start in text mode;
 * setmode (<io.h>) changes a descriptor's mode.  (_fmode is open's only:
 * fopen's streams go by their own "b".)
 *
 * O_CREAT makes a missing file (read-only when the mode, S_IWRITE and
 * S_IREAD of <sys/stat.h>, lacks S_IWRITE; the descriptor still writes);
 * a file made so is open for reading and writing whatever the access
 * asked.  O_CREAT | O_EXCL fails with EEXIST when the name is taken;
 * O_TRUNC cuts a file opened for writing to 0 bytes; O_APPEND writes every
 * write at the end of the file.  Errors are -1 with errno: ENOENT, EACCES
 * (a read-only file or drive, a directory), EEXIST, EMFILE (no DOS handle
 * left), EINVAL (bad flags), ENAMETOOLONG, EIO (a critical error). */
#ifndef _LIBC_FCNTL_H
#define _LIBC_FCNTL_H

#include <sys/types.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The access: one of the three (O_ACCMODE's bits). */
#define O_RDONLY 0x0000
#define O_WRONLY 0x0001
#define O_RDWR 0x0002
#define O_ACCMODE 0x0003
#define O_APPEND 0x0008
#define O_CREAT 0x0100
#define O_TRUNC 0x0200
#define O_EXCL 0x0400
#define O_TEXT 0x4000
#define O_BINARY 0x8000

/* O_TEXT or O_BINARY: the mode of an open that names neither. */
extern int _fmode;

/* The mode, a mode_t, is read only with O_CREAT. */
int open(const char *path, int flags, ...) _LIBC_NOTHROW;
/* open(path, O_WRONLY | O_CREAT | O_TRUNC, mode). */
int creat(const char *path, mode_t mode) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

/* <io.h>: the DOS compilers' header of the low-level file functions, the
 * same functions as <fcntl.h>, <unistd.h> and <sys/stat.h>'s chmod, and
 * their own few beside them (libc/io). */
#ifndef _LIBC_IO_H
#define _LIBC_IO_H

#include <fcntl.h>
#include <unistd.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

int chmod(const char *path, mode_t mode) _LIBC_NOTHROW;

/* O_TEXT or O_BINARY for the descriptor: the mode it had, or -1 (EBADF,
 * EINVAL for another mode). */
int setmode(int fd, int mode) _LIBC_NOTHROW;
/* The file's size in bytes, or -1. */
long filelength(int fd) _LIBC_NOTHROW;
/* 1 at the end of the file (or past a text file's Ctrl-Z), 0 before it,
 * -1 on an error. */
int eof(int fd) _LIBC_NOTHROW;
/* lseek(fd, 0, SEEK_CUR). */
long tell(int fd) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

/* <unistd.h> of the DOS builds: the low-level file functions over DOS
 * handles (libc/io; descriptors and text mode: <fcntl.h>), and the
 * directories.  Each returns -1 (or NULL) with errno on an error: EBADF
 * for a descriptor that is not open (or not open for that), ENOENT,
 * EACCES, EINVAL, ENOSPC (a write DOS took short: the disk is full), EIO
 * (a critical error), ERANGE (getcwd's buffer too small), ENOTTY. */
#ifndef _LIBC_UNISTD_H
#define _LIBC_UNISTD_H

#include <stddef.h>
#include <sys/types.h>

#include "_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

/* access's modes: F_OK whether the name exists, or any of the three.  DOS
 * has no execute permission: X_OK is granted to whatever exists, and R_OK
 * too; W_OK is refused (EACCES) to a read-only file. */
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4

/* A read of a text-mode descriptor may give fewer bytes than it took from
 * the file (CR LF as one); 0 is the end of the file (or Ctrl-Z).  A write
 * of 0 bytes writes nothing (DOS's own would cut the file there). */
ssize_t read(int fd, void *buffer, size_t count) _LIBC_NOTHROW;
ssize_t write(int fd, const void *buffer, size_t count) _LIBC_NOTHROW;
int close(int fd) _LIBC_NOTHROW;
/* The new position in the file's bytes (CR LF as two); a position before
 * the start is EINVAL. */
off_t lseek(int fd, off_t offset, int origin) _LIBC_NOTHROW;
int unlink(const char *path) _LIBC_NOTHROW;
int access(const char *path, int mode) _LIBC_NOTHROW;
/* 1 for the console (DOS's standard input or output device), else 0 with
 * errno ENOTTY (a file, NUL, a printer), or EBADF. */
int isatty(int fd) _LIBC_NOTHROW;
/* The new descriptor shares the file and its position, and the text mode. */
int dup(int fd) _LIBC_NOTHROW;
int dup2(int fd, int to) _LIBC_NOTHROW;
/* "C:\DIR\SUB" (the drive's root: "C:\"); with a null buffer one of `size`
 * bytes (or as many as needed when `size` is 0) from malloc. */
char *getcwd(char *buffer, size_t size) _LIBC_NOTHROW;
/* DOS keeps a current directory per drive: chdir("D:\X") sets D:'s, and
 * leaves the current drive as it is. */
int chdir(const char *path) _LIBC_NOTHROW;
/* A directory that is not empty, or is the current one: EACCES. */
int rmdir(const char *path) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

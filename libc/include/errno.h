/* errno in the DOS builds: one int of the DOS runtime
 * (libc/errno/errno.cpp), 0 at start-up, set by the library
 * functions that report an error and never cleared by them.  The values are
 * the ones Linux and most C libraries use. */
#ifndef _LIBC_ERRNO_H
#define _LIBC_ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#ifdef __cplusplus
}
#endif

/* The file functions' errors (<stdio.h>). */
#define ENOENT 2        /* no such file or directory */
#define EIO 5           /* the device failed (a critical error answered "fail") */
#define EBADF 9         /* not an open stream or handle, or not open for that */
#define ENOMEM 12       /* no memory for a stream's buffer or the transfer buffer */
#define EACCES 13       /* access denied: a read-only file or drive, a directory */
#define EEXIST 17       /* the file exists (rename's new name) */
#define EXDEV 18        /* rename across drives */
#define EINVAL 22       /* a bad mode string, seek origin or position */
#define EMFILE 24       /* no stream or DOS handle left */
#define ENOSPC 28       /* the disk is full: DOS took fewer bytes than given */
#define EROFS 30        /* the disk is write-protected */
#define ENAMETOOLONG 36 /* a name longer than DOS takes */
#define E2BIG 7         /* system(): a command longer than a DOS command line */

/* The low-level file functions' (<unistd.h>, <fcntl.h>, <sys/stat.h>). */
#define ENOTTY 25 /* isatty: not the console */

/* An argument outside the function's domain (sqrt(-1), fmod(x, 0)). */
#define EDOM 33
/* A result too large or too small for its type (exp(1000), exp(-1000)). */
#define ERANGE 34

/* <time.h>: a time whose year does not fit the int of struct tm. */
#define EOVERFLOW 75
/* Bytes or a wide character the "C" locale does not have: outside ASCII
 * (<wchar.h>'s and <stdlib.h>'s multibyte conversions). */
#define EILSEQ 84

#endif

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

/* The rest of POSIX's names, with glibc's numbers, so that C++'s std::errc
 * (<system_error>) and code written for POSIX compile and compare as on
 * Linux.  No DOS call of the library gives them. */
#define EPERM 1
#define ESRCH 3
#define EINTR 4
#define ENXIO 6
#define ENOEXEC 8
#define ECHILD 10
#define EAGAIN 11
#define EWOULDBLOCK EAGAIN
#define EFAULT 14
#define EBUSY 16
#define ENODEV 19
#define ENOTDIR 20
#define EISDIR 21
#define ENFILE 23
#define ETXTBSY 26
#define EFBIG 27
#define ESPIPE 29
#define EMLINK 31
#define EPIPE 32
#define EDEADLK 35
#define ENOLCK 37
#define ENOSYS 38
#define ENOTEMPTY 39
#define ELOOP 40
#define ENOMSG 42
#define EIDRM 43
#define ENOSTR 60
#define ENODATA 61
#define ETIME 62
#define ENOSR 63
#define ENOLINK 67
#define EPROTO 71
#define EMULTIHOP 72
#define EBADMSG 74
#define ENOTSOCK 88
#define EDESTADDRREQ 89
#define EMSGSIZE 90
#define EPROTOTYPE 91
#define ENOPROTOOPT 92
#define EPROTONOSUPPORT 93
#define EOPNOTSUPP 95
#define ENOTSUP EOPNOTSUPP
#define EAFNOSUPPORT 97
#define EADDRINUSE 98
#define EADDRNOTAVAIL 99
#define ENETDOWN 100
#define ENETUNREACH 101
#define ENETRESET 102
#define ECONNABORTED 103
#define ECONNRESET 104
#define ENOBUFS 105
#define EISCONN 106
#define ENOTCONN 107
#define ETIMEDOUT 110
#define ECONNREFUSED 111
#define EHOSTUNREACH 113
#define EALREADY 114
#define EINPROGRESS 115
#define ESTALE 116
#define EDQUOT 122
#define ECANCELED 125
#define EOWNERDEAD 130
#define ENOTRECOVERABLE 131

#endif

/* <sys/types.h> of the DOS builds: the types of the low-level file
 * functions (<unistd.h>, <fcntl.h>, <sys/stat.h>).  Both DOS models are
 * ILP32, so off_t, like long, is 32 bits: files up to 2 GB - 1, as DOS's
 * own positions go. */
#ifndef _LIBC_SYS_TYPES_H
#define _LIBC_SYS_TYPES_H

#include <stddef.h>

/* A count of bytes or -1 (read, write): the signed size_t. */
typedef __PTRDIFF_TYPE__ ssize_t;
/* A position or size in a file (lseek, struct stat). */
typedef long off_t;
/* Seconds since 1970-01-01 00:00:00 UTC (struct stat's times), in 64 bits
 * as <time.h>'s. */
typedef long long time_t;
/* st_mode: the file's type and permissions (S_IF*, S_I*). */
typedef unsigned int mode_t;
/* st_dev: the drive, 0 for A:. */
typedef unsigned long dev_t;
/* DOS has no inode numbers, links, users or processes of its own: these
 * are 0 (st_ino, st_uid, st_gid) or 1 (st_nlink). */
typedef unsigned long ino_t;
typedef unsigned long nlink_t;
typedef unsigned int uid_t;
typedef unsigned int gid_t;
typedef int pid_t;

#endif

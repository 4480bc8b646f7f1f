/* <sys/stat.h> of the DOS builds (libc/io): what DOS knows of a file.
 * st_mode is the type (S_IFREG, S_IFDIR, or S_IFCHR for a device) and the
 * permissions from the attributes: readable always, writable unless
 * read-only, executable for .COM, .EXE and .BAT files and directories
 * (the same for owner, group and others); st_size the size in bytes;
 * st_mtime (and st_atime, st_ctime) the last write from DOS's date and
 * time, local time read through TZ as time() reads the clock; st_dev and st_rdev
 * the drive (0 for A:); st_nlink 1; the rest 0.  Names with wildcards are
 * ENOENT. */
#ifndef _LIBC_SYS_STAT_H
#define _LIBC_SYS_STAT_H

#include <sys/types.h>

#include "../_libc_nothrow.h"

#ifdef __cplusplus
extern "C" {
#endif

struct stat {
    dev_t st_dev;
    ino_t st_ino;
    mode_t st_mode;
    nlink_t st_nlink;
    uid_t st_uid;
    gid_t st_gid;
    dev_t st_rdev;
    off_t st_size;
    time_t st_atime;
    time_t st_mtime;
    time_t st_ctime;
};

#define S_IFMT 0xF000
#define S_IFDIR 0x4000
#define S_IFCHR 0x2000
#define S_IFREG 0x8000
#define S_ISDIR(mode) (((mode)&S_IFMT) == S_IFDIR)
#define S_ISCHR(mode) (((mode)&S_IFMT) == S_IFCHR)
#define S_ISREG(mode) (((mode)&S_IFMT) == S_IFREG)

#define S_IRWXU 0700
#define S_IRUSR 0400
#define S_IWUSR 0200
#define S_IXUSR 0100
#define S_IRWXG 0070
#define S_IRGRP 0040
#define S_IWGRP 0020
#define S_IXGRP 0010
#define S_IRWXO 0007
#define S_IROTH 0004
#define S_IWOTH 0002
#define S_IXOTH 0001
/* The DOS compilers' names: the owner's bits. */
#define S_IREAD S_IRUSR
#define S_IWRITE S_IWUSR
#define S_IEXEC S_IXUSR

int stat(const char *path, struct stat *status) _LIBC_NOTHROW;
int fstat(int fd, struct stat *status) _LIBC_NOTHROW;
/* The mode is DOS's to ignore: a directory has no permissions. */
int mkdir(const char *path, mode_t mode) _LIBC_NOTHROW;
/* The file becomes read-only when `mode` lacks S_IWUSR, writable when it
 * has it; the other bits are ignored. */
int chmod(const char *path, mode_t mode) _LIBC_NOTHROW;

#ifdef __cplusplus
}
#endif

#endif

// The DOS runtime's low-level file functions (<fcntl.h>, <unistd.h>,
// <io.h>, <sys/stat.h>) under runtime_ names, beside the host C
// library's: force-included into the runtime's sources in the host tests
// (CMakeLists.txt), after runtime_stdio.h, and included by the tests after
// every host header.
#ifndef TESTS_RUNTIME_RUNTIME_IO_H
#define TESTS_RUNTIME_RUNTIME_IO_H

#include "runtime_stdio.h"

// In the tests, the host's own first: the runtime's headers include
// <fcntl.h> and <unistd.h> by those names, which there are the host's.
// (The runtime's sources find its own by those names.)
#ifndef RUNTIME_HOST_SOURCES
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#undef O_RDONLY
#undef O_WRONLY
#undef O_RDWR
#undef O_ACCMODE
#undef O_APPEND
#undef O_CREAT
#undef O_TRUNC
#undef O_EXCL
#undef O_TEXT
#undef O_BINARY
#undef STDIN_FILENO
#undef STDOUT_FILENO
#undef STDERR_FILENO
#undef F_OK
#undef X_OK
#undef W_OK
#undef R_OK
#undef S_IFMT
#undef S_IFDIR
#undef S_IFCHR
#undef S_IFREG
#undef S_ISDIR
#undef S_ISCHR
#undef S_ISREG
#undef S_IRWXU
#undef S_IRUSR
#undef S_IWUSR
#undef S_IXUSR
#undef S_IRWXG
#undef S_IRGRP
#undef S_IWGRP
#undef S_IXGRP
#undef S_IRWXO
#undef S_IROTH
#undef S_IWOTH
#undef S_IXOTH
#undef S_IREAD
#undef S_IWRITE
#undef S_IEXEC
#undef st_atime
#undef st_mtime
#undef st_ctime
#define _fmode runtime_fmode
#define open runtime_open
#define creat runtime_creat
#define read runtime_read
#define write runtime_write
#define close runtime_close
#define lseek runtime_lseek
#define unlink runtime_unlink
#define access runtime_access
#define isatty runtime_isatty
#define dup runtime_dup
#define dup2 runtime_dup2
#define getcwd runtime_getcwd
#define chdir runtime_chdir
#define rmdir runtime_rmdir
#define setmode runtime_setmode
#define filelength runtime_filelength
#define eof runtime_eof
#define tell runtime_tell
#define stat runtime_stat
#define fstat runtime_fstat
#define mkdir runtime_mkdir
#define chmod runtime_chmod

#include <libc/include/fcntl.h>
#include <libc/include/io.h>
#include <libc/include/sys/stat.h>
#include <libc/include/unistd.h>

#endif

// The DOS runtime's <stdio.h> functions, errno and stdout/stderr under
// runtime_ names, so that they sit beside the host C library's in the host
// tests: force-included into the runtime's sources there (CMakeLists.txt)
// and included by the tests after every host header.
#ifndef TESTS_RUNTIME_RUNTIME_STDIO_H
#define TESTS_RUNTIME_RUNTIME_STDIO_H

#undef stdout
#undef stderr
#undef errno
#undef EOF
#undef SEEK_SET
#undef SEEK_CUR
#undef SEEK_END
#undef FOPEN_MAX
#undef FILENAME_MAX
#define FILE runtime_FILE
#define errno runtime_errno
#define fopen runtime_fopen
#define fclose runtime_fclose
#define fread runtime_fread
#define fwrite runtime_fwrite
#define fgets runtime_fgets
#define fputs runtime_fputs
#define fprintf runtime_fprintf
#define vfprintf runtime_vfprintf
#define fseek runtime_fseek
#define ftell runtime_ftell
#define feof runtime_feof
#define ferror runtime_ferror
#define clearerr runtime_clearerr
#define fflush runtime_fflush
#define remove runtime_remove
#define rename runtime_rename
#define fileno runtime_fileno

#include <libc/include/errno.h>
#include <libc/include/stdio.h>

#endif

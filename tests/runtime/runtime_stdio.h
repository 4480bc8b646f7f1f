// The DOS runtime's <stdio.h> functions (but printf, whose name is also the
// format attribute's), strerror, errno and the standard streams under
// runtime_ names, so that they sit beside the host C library's in the host
// tests: force-included into the runtime's sources there (CMakeLists.txt)
// and included by the tests after every host header.
#ifndef TESTS_RUNTIME_RUNTIME_STDIO_H
#define TESTS_RUNTIME_RUNTIME_STDIO_H

#undef stdin
#undef stdout
#undef stderr
#undef errno
#undef EOF
#undef SEEK_SET
#undef SEEK_CUR
#undef SEEK_END
#undef FOPEN_MAX
#undef FILENAME_MAX
#undef BUFSIZ
#undef _IOFBF
#undef _IOLBF
#undef _IONBF
#undef L_tmpnam
#undef TMP_MAX
#undef getc
#undef putc
#undef getchar
#undef putchar
#define FILE runtime_FILE
#define fpos_t runtime_fpos_t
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
#define fdopen runtime_fdopen
#define freopen runtime_freopen
#define setvbuf runtime_setvbuf
#define setbuf runtime_setbuf
#define tmpfile runtime_tmpfile
#define tmpnam runtime_tmpnam
#define fgetc runtime_fgetc
#define getc runtime_getc
#define getchar runtime_getchar
#define fputc runtime_fputc
#define putc runtime_putc
#define putchar runtime_putchar
#define puts runtime_puts
#define ungetc runtime_ungetc
#define fgetpos runtime_fgetpos
#define fsetpos runtime_fsetpos
#define rewind runtime_rewind
#define perror runtime_perror
#define vprintf runtime_vprintf
#define sprintf runtime_sprintf
#define vsprintf runtime_vsprintf
#define snprintf runtime_snprintf
#define vsnprintf runtime_vsnprintf
#define strerror runtime_strerror
// ... and the scanf family's, fgetc's and ungetc's.
#include "runtime_numbers.h"

#include <libc/include/errno.h>
#include <libc/include/stdio.h>
// strerror alone of the runtime's <string.h>: the rest would collide with
// the host's C++ overloads of strchr and the like.
extern "C" char *strerror(int number) noexcept;

#endif

/* The program's <stdio.h> file functions: fopen, fclose, fread, fwrite,
 * fgets, fputs, fprintf, vfprintf, fseek, ftell, feof, ferror, clearerr,
 * fflush, remove and rename, with stdout and stderr as streams, setting
 * errno (<platform/errno.h>) as C describes.  On the simulated PC that is
 * the host C library's <stdio.h>; in the DOS builds the DOS runtime's, over
 * DOS handles, declared by <stdio.h>. */
#ifndef PLATFORM_STDIO_H
#define PLATFORM_STDIO_H

#if __has_include(<stdio.h>)
#include <stdio.h>
#else
#include <stdio.h>
#endif

#endif

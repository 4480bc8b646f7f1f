/* The program's <stdio.h> stream functions: fopen, freopen, fclose,
 * fread, fwrite, the character functions and ungetc, fgets, fputs, puts,
 * the printf family, fseek, ftell, fgetpos, fsetpos, rewind, feof, ferror,
 * clearerr, fflush, setvbuf, setbuf, tmpfile, tmpnam, remove, rename and
 * perror, with stdin, stdout and stderr as streams, setting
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

/* <stdio.h> of the DOS builds: printf on standard output and the file
 * functions (libc/stdio), with their standard C meanings.  Files are DOS handles (INT 21h); a stream opened
 * without "b" is in DOS text mode: "\n" is written as CR LF and CR LF read
 * as "\n" (a CR not followed by LF is kept).  ftell gives, and fseek takes,
 * the position in the file's bytes, in text mode too.  Every failure
 * returns NULL, EOF, -1 or a short count with errno set; a write DOS takes
 * short (a full disk) is an error, ENOSPC, and sets the stream's error
 * indicator.  stdout is the buffered standard output printf writes (DOS
 * handle 1, text mode); stderr is DOS handle 2, unbuffered, text mode.
 * exit() flushes and closes every open stream. */
#ifndef _LIBC_STDIO_H
#define _LIBC_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct dos_stream FILE;

extern FILE dos_stdout_stream;
extern FILE dos_stderr_stream;
#define stdout (&dos_stdout_stream)
#define stderr (&dos_stderr_stream)

#define EOF (-1)
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
/* Streams open at once, stdout and stderr not counted. */
#define FOPEN_MAX 16
/* The longest name DOS takes, its NUL included. */
#define FILENAME_MAX 128

/* mode: "r", "w" or "a", then "b" and "+" at most once each, in either
 * order; anything else gives NULL with errno EINVAL. */
/* Standard output in DOS text mode: "\n" leaves as CR LF. */
int printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

FILE *fopen(const char *path, const char *mode);
int fclose(FILE *stream);
size_t fread(void *buffer, size_t size, size_t count, FILE *stream);
size_t fwrite(const void *buffer, size_t size, size_t count, FILE *stream);
char *fgets(char *line, int size, FILE *stream);
int fputs(const char *text, FILE *stream);
int fprintf(FILE *stream, const char *format, ...) __attribute__((format(printf, 2, 3)));
int vfprintf(FILE *stream, const char *format, va_list args) __attribute__((format(printf, 2, 0)));
int fseek(FILE *stream, long offset, int origin);
long ftell(FILE *stream);
int feof(FILE *stream);
int ferror(FILE *stream);
void clearerr(FILE *stream);
/* NULL flushes every stream. */
int fflush(FILE *stream);
int remove(const char *path);
int rename(const char *from, const char *to);

/* POSIX: the stream's DOS handle, its descriptor for <unistd.h> (libc/io);
 * -1 with EBADF for a closed stream. */
int fileno(FILE *stream);

#ifdef __cplusplus
}
#endif

#endif

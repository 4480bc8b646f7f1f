/* <stdio.h> of the DOS builds: printf on standard output and the file
 * functions (libc/stdio), with their standard C meanings.  Files are DOS handles (INT 21h); a stream opened
 * without "b" is in DOS text mode: "\n" is written as CR LF and CR LF read
 * as "\n" (a CR not followed by LF is kept).  ftell gives, and fseek takes,
 * the position in the file's bytes, in text mode too.  Every failure
 * returns NULL, EOF, -1 or a short count with errno set; a write DOS takes
 * short (a full disk) is an error, ENOSPC, and sets the stream's error
 * indicator.  stdout is the buffered standard output printf writes (DOS
 * handle 1, text mode); stderr is DOS handle 2, unbuffered, text mode;
 * stdin is DOS handle 0, buffered, text mode: from a redirected file
 * (PROG < FILE) it reads the file's bytes to its end, CR LF as "\n"; from
 * the console a line at a time as DOS edits it, stdout flushed first, and
 * Ctrl-Z ends the input.  fclose and freopen of the standard streams close
 * the streams, not DOS handles 0, 1 and 2, which belong to the program's
 * caller.  exit() flushes and closes every open stream, and removes the
 * files of tmpfile. */
#ifndef _LIBC_STDIO_H
#define _LIBC_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct dos_stream FILE;

/* A position of fgetpos and fsetpos: the file's byte, as ftell gives it. */
typedef struct {
    long _offset;
} fpos_t;

extern FILE dos_stdin_stream;
extern FILE dos_stdout_stream;
extern FILE dos_stderr_stream;
#define stdin (&dos_stdin_stream)
#define stdout (&dos_stdout_stream)
#define stderr (&dos_stderr_stream)

#define EOF (-1)
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
/* Streams fopen can have open at once, besides stdin, stdout and stderr:
 * DOS gives a program 20 handles, 5 of them its standard ones, so a 16th
 * would fail anyway.  Each takes a handle open() then lacks, and a stream
 * buffer from the heap. */
#define FOPEN_MAX 15
/* The longest name DOS takes, its NUL included. */
#define FILENAME_MAX 128
/* What setbuf's buffer must hold (a stream's own is 1 KB in the 16-bit
 * build, 4 KB in the 32-bit one). */
#define BUFSIZ 1024
/* setvbuf's modes. */
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2
/* tmpnam's names, TMP00000.TMP to TMP65534.TMP in the current directory,
 * and their NUL. */
#define L_tmpnam 13
#define TMP_MAX 65535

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
/* POSIX: a stream over descriptor `fd`, from its position, with fopen's
 * mode strings ("w" cuts nothing, "a" writes at the end); fclose closes
 * the descriptor.  EBADF for one that is not open. */
FILE *fdopen(int fd, const char *mode);
/* NULL for `path` changes the stream's mode on its open file: text or
 * binary, and the directions the open allowed (the file is not cut);
 * another direction fails with EBADF.  On any failure the stream is left
 * closed, as C says. */
FILE *freopen(const char *path, const char *mode, FILE *stream);
/* Before any other operation on the stream, else nonzero.  A buffer of
 * fewer than 2 bytes, or an unknown mode, is EINVAL; with buffer NULL the
 * stream keeps (or takes) its own from the heap.  On stdout and stderr,
 * line buffering writes at the end of each call that prints. */
int setvbuf(FILE *stream, char *buffer, int mode, size_t size);
void setbuf(FILE *stream, char *buffer);

/* A new binary update file ("wb+"), named as tmpnam names them and removed
 * at its fclose and at exit. */
FILE *tmpfile(void);
/* A name no file has yet; into `name` (L_tmpnam bytes) or, for NULL, a
 * static buffer.  NULL when every name is taken. */
char *tmpnam(char *name);

int fgetc(FILE *stream);
int getc(FILE *stream);
int getchar(void);
int fputc(int c, FILE *stream);
int putc(int c, FILE *stream);
int putchar(int c);
int puts(const char *text);
/* One character of push-back on any stream open for reading; EOF is
 * refused.  It clears the end indicator; fseek, fsetpos and rewind drop
 * it, and a binary stream's position counts it (-1, EINVAL, at 0). */
int ungetc(int c, FILE *stream);

int fgetpos(FILE *stream, fpos_t *position);
int fsetpos(FILE *stream, const fpos_t *position);
void rewind(FILE *stream);

/* "s: message" for errno (strerror's words) on stderr, or the message
 * alone for NULL or "". */
void perror(const char *s);

int printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int vprintf(const char *format, va_list args) __attribute__((format(printf, 1, 0)));
int sprintf(char *buffer, const char *format, ...) __attribute__((format(printf, 2, 3)));
int vsprintf(char *buffer, const char *format, va_list args) __attribute__((format(printf, 2, 0)));
/* At most size - 1 characters and a NUL (nothing for size 0 or a NULL
 * buffer); the length the whole output has. */
int snprintf(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buffer, size_t size, const char *format, va_list args)
    __attribute__((format(printf, 3, 0)));

/* The scanf family (stdio/scan.cpp): every C11 conversion, numbers read as
 * strtod and strtol read them (long doubles exactly up to 800 significant
 * digits, as doubles always), at most one character pushed back. */
int sscanf(const char *__restrict text, const char *__restrict format, ...)
    __attribute__((format(scanf, 2, 3)));
int vsscanf(const char *__restrict text, const char *__restrict format, va_list args)
    __attribute__((format(scanf, 2, 0)));
int fscanf(FILE *__restrict stream, const char *__restrict format, ...) __attribute__((format(scanf, 2, 3)));
int vfscanf(FILE *__restrict stream, const char *__restrict format, va_list args)
    __attribute__((format(scanf, 2, 0)));
/* Standard input, DOS handle 0 (stdin). */
int scanf(const char *__restrict format, ...) __attribute__((format(scanf, 1, 2)));
int vscanf(const char *__restrict format, va_list args) __attribute__((format(scanf, 1, 0)));

#ifdef __cplusplus
}
#endif

#endif

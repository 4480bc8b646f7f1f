/*
 * Standard output of the DOS runtime: printf (declared in
 * <stdio.h>) formats into a small buffer that goes to handle 1
 * through INT 21h 40h, so redirection works.  The stream is in DOS text mode:
 * every "\n" leaves as CR LF.  The buffer is written when it fills and by
 * stdout_flush, which exit() calls.  fwrite, fputs and fprintf on stdout
 * (<stdio.h>) write to the same buffer; the stream reports a
 * failed or short write of it as EIO.
 */
#ifndef DOS_RUNTIME_STDOUT_H
#define DOS_RUNTIME_STDOUT_H

#include <stdarg.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes held before a write (a "\n" takes two). */
#define STDOUT_BUFFER_BYTES 128

/* Writes the buffered bytes.  Returns 0, or -1 when the write failed or was
 * cut short (the bytes are dropped either way). */
int stdout_flush(void);

/* Puts the bytes into the buffer as DOS text.  Returns 0, or -1 when a
 * write made during the call failed. */
int stdout_write(const char *bytes, uint32_t length);

/* Whether bytes wait in the buffer (setvbuf's check that stdout is
 * still unused). */
int stdout_holds_output(void);

/* printf's work: formats to the buffer and returns the number of characters
 * formatted, a "\n" counting one as in C, or -1 when a write made during the
 * call failed. */
int stdout_vprintf(const char *format, va_list args);

/* Where printf sends its work: stdout_vprintf until stdout becomes a file
 * stream (setvbuf, freopen and fclose make it one, standard_files.cpp),
 * then that stream. */
extern int (*printf_target)(const char *format, va_list args);

#ifdef __cplusplus
}
#endif

#endif

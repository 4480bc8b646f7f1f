// The real-mode program's INT 24h handler (critical_error_fail in
// critical_error.asm), which answers every critical error (a drive not
// ready, a write-protected disk) with "fail", so that the DOS call returns
// an error (DOS_ERR_FAIL_ON_INT24) to the runtime instead of DOS asking the
// user "Abort, Retry, Fail?".
#ifndef PLATFORM_DOS16_CRITICAL_ERROR_H
#define PLATFORM_DOS16_CRITICAL_ERROR_H

extern "C" {

// Puts the handler in, once: the file calls call it before each DOS call.
void critical_errors_fail(void);

// Puts DOS's handler back, when the program's is in: dos_exit's.  (DOS
// itself restores INT 24h from the PSP at every end of a program, a
// Ctrl-Break's included.)
void critical_errors_restore(void);
}

#endif

/*
 * The runtime's one-line reports of a failure that ends the program
 * ("NAME: pure virtual function called", "NAME: out of memory"): what was
 * printed is flushed, then the program's DOS name and the message go to
 * standard output, and the program exits with the given status without
 * running the exit handlers.
 */
#ifndef DOS_RUNTIME_FATAL_REPORT_H
#define DOS_RUNTIME_FATAL_REPORT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* `message` follows the name as it is: it starts with ": " and ends with
 * CR LF. */
__attribute__((noreturn)) void fatal_report(const char *message, uint16_t length, uint8_t status);

#ifdef __cplusplus
}

/* The message of a string literal, without its NUL. */
template <uint16_t length>
[[noreturn]] inline void fatal_report(const char (&message)[length], uint8_t status)
{
    fatal_report(message, length - 1, status);
}
#endif

#endif

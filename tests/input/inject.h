// The tests' way of giving IRQ 1's handler the codes of keys (inject16.asm,
// inject32.asm): the handler at IRQ 1's vector is run as the interrupt
// would run it, traced, with `byte` in place of what it reads from the
// controller's data port.  Returns the reads replaced: 1 for a handler that
// takes one byte per interrupt.
#ifndef TESTS_INPUT_INJECT_H
#define TESTS_INPUT_INJECT_H

#include <stdint.h>

extern "C" {
int inject_scan_code(uint8_t byte);  // dos16: the real-mode vector; dos32: the protected-mode one
#if !PLATFORM_16BIT
extern char inject_rm_entry[];  // an interrupt handler: AL = byte in, reads replaced out
#else
void break_exit();  // an INT 23h handler: ends the program with status 3
#endif
}

#endif

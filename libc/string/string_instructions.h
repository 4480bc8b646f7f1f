// What the string functions written as string instructions (memory.cpp,
// scan.cpp) put before each: in the real-mode build the address-size prefix,
// so that they step ESI and EDI and count in ECX as the 32-bit build does
// (the program's pointers are offsets below 64 KB in 32-bit registers); in
// the 32-bit build and on x86-64 (the host tests) nothing.
#ifndef LIBC_STRING_STRING_INSTRUCTIONS_H
#define LIBC_STRING_STRING_INSTRUCTIONS_H

#if !defined(__i386__) && !defined(__x86_64__)
#error "the string functions are x86 string instructions"
#endif

#if PLATFORM_16BIT
#define STRING_ADDRESS "addr32 "
#else
#define STRING_ADDRESS ""
#endif

#endif

/* <setjmp.h> of the DOS builds: setjmp and longjmp in each binding's
 * assembly (platform/dos16/setjmp.asm, platform/dos32/setjmp.asm).  The
 * buffer keeps what the i386 calling convention has the callee preserve:
 * EBX, ESI, EDI, EBP, ESP and the return address. */
#ifndef _LIBC_SETJMP_H
#define _LIBC_SETJMP_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long jmp_buf[6];

int setjmp(jmp_buf env) __attribute__((returns_twice));
/* longjmp(env, 0) makes setjmp return 1. */
__attribute__((noreturn)) void longjmp(jmp_buf env, int val);

#define setjmp setjmp

#ifdef __cplusplus
}
#endif

#endif

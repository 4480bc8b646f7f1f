/* The newlib files that dos_libc builds (newlib_sources.cmake) include
 * <_ansi.h> for its portability macros; strstr's two-way search uses one. */
#ifndef _LIBC_NEWLIB_ANSI_H
#define _LIBC_NEWLIB_ANSI_H
#define _NOINLINE_STATIC __attribute__((__noinline__)) static
#endif

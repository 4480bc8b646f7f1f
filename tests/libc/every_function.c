/* Every function of the C11 headers, its address taken, so that a missing
 * one fails the link: built for the simulated PC (glibc) and the 32-bit DOS
 * build (the real-mode one holds only part of it in 64 KB). */
#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <inttypes.h>
#include <iso646.h>
#include <limits.h>
#include <locale.h>
#include <math.h>
#include <setjmp.h>
#include <signal.h>
#include <stdalign.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <stdnoreturn.h>
#include <string.h>
#include <time.h>
#include <wchar.h>
#include <wctype.h>
/* Turns a link-time question into a program: a constant table holds the address of one library
   function after another, each cast to a single pointer type, so the linker has to find a
   definition for every name. The functions in the table are not called through it. main then reads
   the table back at run time, making sure that no address came out null, and exercises setjmp on
   its own. Exit status 0 means the program linked, loaded and found an address in each entry. */
#define F(f) (void (*)(void))(f)
/* The initializers are address constants, so each entry becomes a reference that the linker must
   resolve; an undeclared name already fails in the compiler. A function whose header also defines
   a function-like macro is still meant itself, because such a macro expands only when a
   parenthesis follows its name, and inside F a closing one does. The cast drops the real
   signature, so calling an entry without casting it back would be undefined. */
void (*const all[])(void) = {
    F(isalnum),       F(isalpha),   F(isblank),    F(iscntrl),      F(isdigit),    F(isgraph),
    F(islower),       F(isprint),   F(ispunct),    F(isspace),      F(isupper),    F(isxdigit),
    F(tolower),       F(toupper),   F(imaxabs),    F(imaxdiv),      F(strtoimax),  F(strtoumax),
    F(wcstoimax),     F(wcstoumax), F(setlocale),  F(localeconv),   F(acos),       F(asin),
    F(atan),          F(atan2),     F(cos),        F(sin),          F(tan),        F(acosh),
    F(asinh),         F(atanh),     F(cosh),       F(sinh),         F(tanh),       F(exp),
    F(exp2),          F(expm1),     F(frexp),      F(ilogb),        F(ldexp),      F(log),
    F(log10),         F(log1p),     F(log2),       F(logb),         F(modf),       F(scalbn),
    F(scalbln),       F(cbrt),      F(fabs),       F(hypot),        F(pow),        F(sqrt),
    F(erf),           F(erfc),      F(lgamma),     F(tgamma),       F(ceil),       F(floor),
    F(nearbyint),     F(rint),      F(lrint),      F(llrint),       F(round),      F(lround),
    F(llround),       F(trunc),     F(fmod),       F(remainder),    F(remquo),     F(copysign),
    F(nan),           F(nextafter), F(nexttoward), F(fdim),         F(fmax),       F(fmin),
    F(fma),           F(acosf),     F(asinf),      F(atanf),        F(atan2f),     F(cosf),
    F(sinf),          F(tanf),      F(acoshf),     F(asinhf),       F(atanhf),     F(coshf),
    F(sinhf),         F(tanhf),     F(expf),       F(exp2f),        F(expm1f),     F(frexpf),
    F(ilogbf),        F(ldexpf),    F(logf),       F(log10f),       F(log1pf),     F(log2f),
    F(logbf),         F(modff),     F(scalbnf),    F(scalblnf),     F(cbrtf),      F(fabsf),
    F(hypotf),        F(powf),      F(sqrtf),      F(erff),         F(erfcf),      F(lgammaf),
    F(tgammaf),       F(ceilf),     F(floorf),     F(nearbyintf),   F(rintf),      F(lrintf),
    F(llrintf),       F(roundf),    F(lroundf),    F(llroundf),     F(truncf),     F(fmodf),
    F(remainderf),    F(remquof),   F(copysignf),  F(nanf),         F(nextafterf), F(nexttowardf),
    F(fdimf),         F(fmaxf),     F(fminf),      F(fmaf),         F(longjmp),    F(signal),
    F(raise),         F(remove),    F(rename),     F(tmpfile),      F(tmpnam),     F(fclose),
    F(fflush),        F(fopen),     F(freopen),    F(setbuf),       F(setvbuf),    F(fprintf),
    F(fscanf),        F(printf),    F(scanf),      F(snprintf),     F(sprintf),    F(sscanf),
    F(vfprintf),      F(vfscanf),   F(vprintf),    F(vscanf),       F(vsnprintf),  F(vsprintf),
    F(vsscanf),       F(fgetc),     F(fgets),      F(fputc),        F(fputs),      F(getc),
    F(getchar),       F(putc),      F(putchar),    F(puts),         F(ungetc),     F(fread),
    F(fwrite),        F(fgetpos),   F(fseek),      F(fsetpos),      F(ftell),      F(rewind),
    F(clearerr),      F(feof),      F(ferror),     F(perror),       F(atof),       F(atoi),
    F(atol),          F(atoll),     F(strtod),     F(strtof),       F(strtold),    F(strtol),
    F(strtoll),       F(strtoul),   F(strtoull),   F(rand),         F(srand),      F(aligned_alloc),
    F(calloc),        F(free),      F(malloc),     F(realloc),      F(abort),      F(atexit),
    F(at_quick_exit), F(exit),      F(_Exit),      F(getenv),       F(quick_exit), F(system),
    F(bsearch),       F(qsort),     F(abs),        F(labs),         F(llabs),      F(div),
    F(ldiv),          F(lldiv),     F(mblen),      F(mbtowc),       F(wctomb),     F(mbstowcs),
    F(wcstombs),      F(memcpy),    F(memmove),    F(strcpy),       F(strncpy),    F(strcat),
    F(strncat),       F(memcmp),    F(strcmp),     F(strcoll),      F(strncmp),    F(strxfrm),
    F(memchr),        F(strchr),    F(strcspn),    F(strpbrk),      F(strrchr),    F(strspn),
    F(strstr),        F(strtok),    F(memset),     F(strerror),     F(strlen),     F(clock),
    F(difftime),      F(mktime),    F(time),       F(timespec_get), F(asctime),    F(ctime),
    F(gmtime),        F(localtime), F(strftime),   F(fwprintf),     F(fwscanf),    F(swprintf),
    F(swscanf),       F(vfwprintf), F(vfwscanf),   F(vswprintf),    F(vswscanf),   F(vwprintf),
    F(vwscanf),       F(wprintf),   F(wscanf),     F(fgetwc),       F(fgetws),     F(fputwc),
    F(fputws),        F(fwide),     F(getwc),      F(getwchar),     F(putwc),      F(putwchar),
    F(ungetwc),       F(wcstod),    F(wcstof),     F(wcstold),      F(wcstol),     F(wcstoll),
    F(wcstoul),       F(wcstoull),  F(wcscpy),     F(wcsncpy),      F(wmemcpy),    F(wmemmove),
    F(wcscat),        F(wcsncat),   F(wcscmp),     F(wcscoll),      F(wcsncmp),    F(wcsxfrm),
    F(wmemcmp),       F(wcschr),    F(wcscspn),    F(wcspbrk),      F(wcsrchr),    F(wcsspn),
    F(wcsstr),        F(wcstok),    F(wmemchr),    F(wcslen),       F(wmemset),    F(wcsftime),
    F(btowc),         F(wctob),     F(mbsinit),    F(mbrlen),       F(mbrtowc),    F(wcrtomb),
    F(mbsrtowcs),     F(wcsrtombs), F(iswalnum),   F(iswalpha),     F(iswblank),   F(iswcntrl),
    F(iswdigit),      F(iswgraph),  F(iswlower),   F(iswprint),     F(iswpunct),   F(iswspace),
    F(iswupper),      F(iswxdigit), F(iswctype),   F(wctype),       F(towlower),   F(towupper),
    F(towctrans),     F(wctrans)};
/* A null entry gives status 1, as would a return through longjmp. The loop takes its bound from
   the table's size, so new entries need no other change. */
int main(void)
{
    /* The C standard defines setjmp as a macro, whose address cannot be relied on, so it is used
       here directly instead of standing in the table beside longjmp. */
    jmp_buf b;
    /* The direct call returns 0 and falls through. A nonzero value would mean that longjmp had
       come back here, and nothing in this program calls it. */
    if (setjmp(b))
        return 1;
    /* The & in the condition is the unary address-of, not a bitwise and: the address of all[i] is
       cast to a pointer to volatile and then dereferenced. The volatile read makes the compiler
       load each entry from memory. Without it the compiler may assume that a function's address is
       not null, fold the test to false and drop the table along with its references. */
    for (unsigned i = 0; i < sizeof all / sizeof all[0]; i++)
        if (*(void (*volatile const *)(void)) & all[i] == 0)
            return 1;
    /* Reached when no entry was null; most of the proof lies in the link having succeeded at all. */
    return 0;
}

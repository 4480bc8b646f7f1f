/* <limits.h> against what the compiler knows of the model it compiles for
 * (gcc's predefined __INT_MAX__ ...), value and type, in C and in C++
 * (limits_agree.cpp includes this file): a DOS build fails to compile when
 * they differ. */
#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
template <typename A, typename B> struct same_type {
    static constexpr bool value = false;
};
template <typename A> struct same_type<A, A> {
    static constexpr bool value = true;
};
#define OF_TYPE(x, T) (same_type<decltype(x), T>::value)
#define _Static_assert static_assert
#else
#define OF_TYPE(x, T) _Generic((x), T : 1, default : 0)
#endif

#define AGREES(macro, value, T) _Static_assert(macro == (value) && OF_TYPE(macro, T), #macro)

AGREES(CHAR_BIT, __CHAR_BIT__, int);
AGREES(SCHAR_MAX, __SCHAR_MAX__, int);
AGREES(SCHAR_MIN, -__SCHAR_MAX__ - 1, int);
AGREES(UCHAR_MAX, __SCHAR_MAX__ * 2 + 1, int);
AGREES(CHAR_MAX, (char)-1 < 0 ? __SCHAR_MAX__ : __SCHAR_MAX__ * 2 + 1, int);
AGREES(CHAR_MIN, (char)-1 < 0 ? -__SCHAR_MAX__ - 1 : 0, int);
AGREES(SHRT_MAX, __SHRT_MAX__, int);
AGREES(SHRT_MIN, -__SHRT_MAX__ - 1, int);
AGREES(USHRT_MAX, __SHRT_MAX__ * 2 + 1, int);  // unsigned short promotes to int
AGREES(INT_MAX, __INT_MAX__, int);
AGREES(INT_MIN, -__INT_MAX__ - 1, int);
AGREES(UINT_MAX, __INT_MAX__ * 2U + 1, unsigned int);
AGREES(LONG_MAX, __LONG_MAX__, long);
AGREES(LONG_MIN, -__LONG_MAX__ - 1, long);
AGREES(ULONG_MAX, __LONG_MAX__ * 2UL + 1, unsigned long);
AGREES(LLONG_MAX, __LONG_LONG_MAX__, long long);
AGREES(LLONG_MIN, -__LONG_LONG_MAX__ - 1, long long);
AGREES(ULLONG_MAX, __LONG_LONG_MAX__ * 2ULL + 1, unsigned long long);
/* POSIX's; glibc's value too, with no ssize_t of ours to take a type from. */
_Static_assert(SSIZE_MAX == __LONG_MAX__, "SSIZE_MAX");
_Static_assert(MB_LEN_MAX >= 1, "MB_LEN_MAX");
/* The limits <stdint.h> gives (gcc's) and ours describe the same types. */
_Static_assert(INT32_MAX == INT_MAX && SIZE_MAX == UINT_MAX && INTPTR_MAX == LONG_MAX, "ILP32");

#if INT_MAX != 2147483647 || LONG_MAX != 2147483647 || UCHAR_MAX != 255 || ULLONG_MAX != 0xffffffffffffffff
#error "<limits.h> in #if is not the model's"
#endif

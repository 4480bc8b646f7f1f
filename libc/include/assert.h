/* <assert.h> of the DOS builds (libc/assert).  Included again, it follows
 * NDEBUG as it stands then, as the standard asks.  A failed assertion
 * prints glibc's line on standard error,
 *   PROG: FILE:LINE: FUNC: Assertion `EXPR' failed.
 * and calls abort.  FUNC is __PRETTY_FUNCTION__, as glibc's: in C++ the
 * signature ("int main()"). */
#undef assert

#ifdef NDEBUG
#define assert(expression) ((void)0)
#else
#ifdef __cplusplus
extern "C"
#else
extern
#endif
    __attribute__((noreturn)) void
    __assert_fail(const char *expression, const char *file, unsigned int line, const char *function);
#define assert(expression)                                                                                   \
    ((expression) ? (void)0 : __assert_fail(#expression, __FILE__, __LINE__, __PRETTY_FUNCTION__))
#endif

#if !defined(__cplusplus) && !defined(static_assert)
#define static_assert _Static_assert
#endif

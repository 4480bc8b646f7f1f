// libstdc++'s headers report a misuse (an index out of range, a string
// too long, an empty std::function called, ...) by calling a
// std::__throw_... function, which the library defines to throw.  A
// program built without exceptions (the 16-bit build, NO_EXCEPTIONS in
// the 32-bit one) gets these instead: the lines libstdc++ prints on Linux
// when that exception is not caught, on standard error, then abort()
// (status 3).  They do not return, as the library's do not.
#include <bits/functexcept.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

[[noreturn]] void report(const char *type, const char *what)
{
    fputs("terminate called after throwing an instance of '", stderr);
    fputs(type, stderr);
    fputs("'\n  what():  ", stderr);
    fputs(what, stderr);
    fputs("\n", stderr);
    abort();
}

}  // namespace

namespace std {

void __throw_bad_exception() { report("std::bad_exception", "std::bad_exception"); }
void __throw_bad_alloc() { report("std::bad_alloc", "std::bad_alloc"); }
void __throw_bad_array_new_length() { report("std::bad_array_new_length", "std::bad_array_new_length"); }
void __throw_bad_cast() { report("std::bad_cast", "std::bad_cast"); }
void __throw_bad_typeid() { report("std::bad_typeid", "std::bad_typeid"); }
void __throw_logic_error(const char *what) { report("std::logic_error", what); }
void __throw_domain_error(const char *what) { report("std::domain_error", what); }
void __throw_invalid_argument(const char *what) { report("std::invalid_argument", what); }
void __throw_length_error(const char *what) { report("std::length_error", what); }
void __throw_out_of_range(const char *what) { report("std::out_of_range", what); }
void __throw_runtime_error(const char *what) { report("std::runtime_error", what); }
void __throw_range_error(const char *what) { report("std::range_error", what); }
void __throw_overflow_error(const char *what) { report("std::overflow_error", what); }
void __throw_underflow_error(const char *what) { report("std::underflow_error", what); }
void __throw_ios_failure(const char *what) { report("std::ios_base::failure", what); }
void __throw_ios_failure(const char *what, int) { report("std::ios_base::failure", what); }
void __throw_system_error(int error) { report("std::system_error", strerror(error)); }
void __throw_bad_function_call() { report("std::bad_function_call", "bad_function_call"); }

// The message is formatted as libstdc++'s (%s and %zu; longer ones are
// cut, as a fixed buffer holds them).
void __throw_out_of_range_fmt(const char *format, ...)
{
    char what[160];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(what, sizeof what, format, arguments);
    va_end(arguments);
    report("std::out_of_range", what);
}

}  // namespace std

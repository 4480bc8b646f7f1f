// The C library's own string functions, compiled here as fast_* for
// string_test.cpp (a source of this folder's, so that the runtime_* names
// that memory.cpp is given for the other tests do not apply).
#include "../../libc/string/case_blind.cpp"
#include "../../libc/string/memory.cpp"
#include "../../libc/string/scan.cpp"

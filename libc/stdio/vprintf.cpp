// vprintf: printf's va_list form, on stdout wherever it goes.
#include "stream.h"

extern "C" int vprintf(const char *format, va_list args) { return vfprintf(stdout, format, args); }

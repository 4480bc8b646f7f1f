// libstdc++'s locale-inst.cc for a library of one ABI (the C++11
// strings').  The instantiations that do not depend on the string ABI
// (num_get, num_put, ctype<char>'s use_facet, the punctuation caches, ...)
// it makes only when compiled for the copy-on-write strings' ABI, which
// such a library never compiles: here the file's headers are included
// first with the one ABI and its guards then read as the old ABI's, which
// instantiates every class whole (their C++11-string constructors too).
#include <locale>
#undef _GLIBCXX_USE_CXX11_ABI
#define _GLIBCXX_USE_CXX11_ABI 0
#ifdef LOCALE_NEUTRAL_WIDE
#define C wchar_t
#endif
#include "locale-inst.cc"

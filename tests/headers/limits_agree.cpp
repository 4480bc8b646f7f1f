// <limits.h> in C++, as <climits> would be used: the same checks
// (limits_agree.c), in constant expressions and templates.
#include "limits_agree.c"

template <long maximum> struct at_most {
    static constexpr long value = maximum;
};
static_assert(at_most<LONG_MAX>::value == __LONG_MAX__, "LONG_MAX as a template argument");

// setlocale and localeconv of the one locale there is, "C".
#include <limits.h>
#include <locale.h>

namespace {

char c_locale_name[] = "C";
char point[] = ".";
char empty[] = "";

bool same(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}

}  // namespace

extern "C" {

char *setlocale(int category, const char *locale) noexcept
{
    if (category < LC_CTYPE || category > LC_ALL)
        return nullptr;
    if (locale == nullptr || same(locale, "C") || same(locale, "POSIX") || locale[0] == '\0')
        return c_locale_name;
    return nullptr;
}

struct lconv *localeconv(void) noexcept
{
    // lconv's strings are char *: arrays of ours, not literals.  Filled at
    // each call, the "C" values whatever a program did to them.
    static lconv values;
    values.decimal_point = point;
    values.thousands_sep = values.grouping = empty;
    values.mon_decimal_point = values.mon_thousands_sep = values.mon_grouping = empty;
    values.positive_sign = values.negative_sign = empty;
    values.currency_symbol = values.int_curr_symbol = empty;
    char *const numbers[] = {
        &values.frac_digits,       &values.p_cs_precedes,      &values.n_cs_precedes,
        &values.p_sep_by_space,    &values.n_sep_by_space,     &values.p_sign_posn,
        &values.n_sign_posn,       &values.int_frac_digits,    &values.int_p_cs_precedes,
        &values.int_n_cs_precedes, &values.int_p_sep_by_space, &values.int_n_sep_by_space,
        &values.int_p_sign_posn,   &values.int_n_sign_posn};
    for (char *number : numbers)
        *number = CHAR_MAX;
    return &values;
}
}

// The integer conversions of wide text: as their narrow forms, one
// character a wchar_t (text_number.h).
#include "text_number.h"

#include <inttypes.h>
#include <wchar.h>

// Each function instantiates the shared reader for its return type; the signed ones also name the
// unsigned type in which the magnitude is gathered before it is clamped. A base other than 0 or 2
// to 36 gives 0, EINVAL and an end at the text's start.
long wcstol(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_signed<long, unsigned long>(text, end, base);
}

long long wcstoll(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_signed<long long, unsigned long long>(text, end, base);
}

// A '-' negates modulo the type's range: "-1" gives ULONG_MAX and no ERANGE.
unsigned long wcstoul(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_unsigned<unsigned long>(text, end, base);
}

unsigned long long wcstoull(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_unsigned<unsigned long long>(text, end, base);
}

intmax_t wcstoimax(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_signed<intmax_t, uintmax_t>(text, end, base);
}

uintmax_t wcstoumax(const wchar_t *text, wchar_t **end, int base) noexcept
{
    return text_number::to_unsigned<uintmax_t>(text, end, base);
}

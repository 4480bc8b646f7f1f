// wcstod, wcstof and wcstold: strtod's reading of wide text (float_text.h).
#include "float_from_text.h"

#include <wchar.h>

double wcstod(const wchar_t *text, wchar_t **end) noexcept { return text_number::to_double(text, end); }

float wcstof(const wchar_t *text, wchar_t **end) noexcept { return text_number::to_single(text, end); }

long double wcstold(const wchar_t *text, wchar_t **end) noexcept
{
    return text_number::to_extended(text, end);
}

// strtod and atof, exactly rounded (float_text.h).
#include "float_from_text.h"

#include <stdlib.h>

double strtod(const char *text, char **end) noexcept { return text_number::to_double(text, end); }

double atof(const char *text) noexcept { return text_number::to_double<char>(text, nullptr); }

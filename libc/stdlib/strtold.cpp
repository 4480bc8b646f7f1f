// strtold, to the x87's extended format (float_text.h).
#include "float_from_text.h"

#include <stdlib.h>

long double strtold(const char *text, char **end) noexcept { return text_number::to_extended(text, end); }

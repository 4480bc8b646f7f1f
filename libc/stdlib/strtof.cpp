// strtof, rounded once, straight to a float (float_text.h).
#include "float_from_text.h"

#include <stdlib.h>

float strtof(const char *text, char **end) noexcept { return text_number::to_single(text, end); }

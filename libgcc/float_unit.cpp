// x87_in_use, chosen once at start-up from the coprocessor check and NO87.
#include "float_unit.h"

#include "environment.h"

extern "C" {

uint8_t x87_in_use;

void choose_float_unit(uint32_t coprocessor_found)
{
    x87_in_use = coprocessor_found != 0 && !dos_environment_has("NO87");
}
}

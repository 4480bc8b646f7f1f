// x87_in_use, which the start-up's choose_float_unit sets once
// (platform/dos/startup/float_unit_choice.cpp).
#include "float_unit.h"

uint8_t x87_in_use;

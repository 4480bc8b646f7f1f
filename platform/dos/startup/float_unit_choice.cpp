// choose_float_unit, which both start-ups call before the static
// constructors: the float helpers (libgcc) compute on the x87 when one
// answered, unless the environment holds NO87.  Here, above the C library
// whose environment lookup it uses, so that the helpers need nothing of it.
#include "environment.h"
#include "float_unit.h"

extern "C" void choose_float_unit(uint32_t coprocessor_found)
{
    x87_in_use = coprocessor_found != 0 && !dos_environment_has("NO87");
}

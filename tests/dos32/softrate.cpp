// SOFTRATE.EXE: the benchmark's rate as a machine without a coprocessor
// computes it (x87_in_use, set by the start-up, is cleared first), for counts whose
// extended-precision results the host's x87 gave: softrate_expected.txt.
// (DOSBox's own x87 keeps only double precision, so it cannot be the
// reference here.)
#include "rate_table.h"

#include "float_unit.h"

int main()
{
    x87_in_use = 0;
    print_rate_table();
    return 0;
}

// SOFTRATE.EXE: the benchmark's rate as a machine without a coprocessor
// computes it (the flag the loader sets is cleared first), for counts whose
// extended-precision results the host's x87 gave: softrate_expected.txt.
// (DOSBox's own x87 keeps only double precision, so it cannot be the
// reference here.)
#include "rate_table.h"

#include "startup.h"

int main()
{
    dos32_has_coprocessor = 0;
    print_rate_table();
    return 0;
}

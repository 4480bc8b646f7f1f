// X87RATES.EXE: the benchmark's rate on the machine's own x87 for the
// counts of softrate_expected.txt, which the host's x87 gave: on a
// coprocessor of full extended precision (Bochs's) the same lines.  Says
// so and exits with 1 when the start-up found no coprocessor (or NO87).
#include "rate_table.h"

#include "float_unit.h"

int main()
{
    if (!x87_in_use) {
        printf("X87RATES: no coprocessor\n");
        return 1;
    }
    print_rate_table();
    return 0;
}

// X87RATES.EXE: the benchmark's rate on the machine's own x87 for the
// counts of softrate_expected.txt, which the host's x87 gave: on a
// coprocessor of full extended precision (Bochs's) the same lines.  Says
// so and exits with 1 when the loader found no coprocessor.
#include "rate_table.h"

#include "startup.h"

int main()
{
    if (!dos32_has_coprocessor) {
        printf("X87RATES: no coprocessor\n");
        return 1;
    }
    print_rate_table();
    return 0;
}

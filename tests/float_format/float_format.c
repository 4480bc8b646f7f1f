/* Prints doubles through printf's %e, %E, %g, %G, %a and %A with flags,
 * widths and precisions, and the special values: the same lines from the
 * host's C library on the simulated PC and from the DOS runtime's engine in
 * both DOS builds (tests/float_format/expected.txt). */
#include <stdio.h>

#include <float.h>

int main(void)
{
    const double inf = __builtin_inf();
    const double nan = __builtin_nan("");
    printf("%e %E %.0e %#.0e %+.3e %.1e\n", 1234.5678, -0.000123, 2.5, 3.0, 1e-300, 9.96);
    printf("[%14.4e] [%-14e] [%014.2E] [% e]\n", 3.14159, -2.5, 1e100, 0.0);
    printf("%g %G %.3g %#g %g %g %g %#.3g\n", 100000.0, 1e-5, 999.5, 1.5, 0.0001, 1e6, 123456789.0, 999.5);
    printf("[%10g] [%-10G] [%010.3g] [%+g] [%.0g]\n", 0.5, 1e-10, -3.14159, 42.0, 0.25);
    printf("%a %A %.1a %.0a %a %a %#.0a\n", 1.0, -0.1, 1.96875, 1.5, 5e-324, 0.0, 2.0);
    printf("[%020a] [%-16A] [%+.3a]\n", 255.0, 0.75, -1.0 / 3);
    printf("%e %g %a %E %G %A %e\n", inf, -inf, nan, -0.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN);
    printf("[%*.*e] [%.*g] [%*a]\n", 12, 2, 6.02214076e23, 17, 0.1, -12, 0.5);
    return 0;
}
